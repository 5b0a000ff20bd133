#pragma once
// The haptic taps the game asks for from everywhere, and Haptics(), which
// always answers them: the live VibrationManager, or nothing when none runs
// (tests, and before start-up), so no caller checks for one.

namespace game {

class HapticsService {
 public:
  /// A medium tap when vibration is on.
  virtual void TriggerVibrate() = 0;
  /// A heavy tap when vibration is on (explosions, the hammer, warnings).
  virtual void TriggerWarning() = 0;

 protected:
  ~HapticsService() = default;
};

/// The live VibrationManager, or a silent service that keeps no state.
HapticsService& Haptics();

}  // namespace game
