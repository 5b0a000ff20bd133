#pragma once
// Haptic taps, honouring the player's vibration setting.

#include "game/core/haptics_service.h"
#include "game/core/singleton_component.h"

namespace game {

class VibrationManager final : public SingletonComponent<VibrationManager>, public HapticsService {
 public:
  /// A medium tap when vibration is on.
  void TriggerVibrate() override;
  /// A heavy tap when vibration is on (explosions, the hammer, warnings).
  void TriggerWarning() override;
  /// The device's plain vibration.
  void TriggerDefault();
  /// Flips the vibration setting.
  void ChangeMusicSetting();

 private:
  bool VibrationOn() const;
  void Tap(bool heavy);
};

}  // namespace game
