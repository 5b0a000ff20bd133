/*
 * Looks the manager up again on every call, so the answer switches from silent to live as soon as
 * an instance exists.
 */
#include "game/core/haptics_service.h"

#include "game/core/vibration_manager.h"

namespace game {
namespace {

class SilentHaptics final : public HapticsService {
 public:
  void TriggerVibrate() override {}
  void TriggerWarning() override {}
};

}  // namespace

HapticsService& Haptics() {
  static SilentHaptics silent;
  if (VibrationManager* live = VibrationManager::instance.get()) return *live;
  return silent;
}

}  // namespace game
