/*
 * Sends haptic requests to the platform, with Tap choosing the strength. Tap reads the setting
 * from the live save record each time, so a flip takes effect at the next tap and a missing record
 * counts as off.
 */
#include "game/core/vibration_manager.h"

#include "engine/core/context.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "platform/haptics/haptics.h"

namespace game {

bool VibrationManager::VibrationOn() const {
  const SaveData* data = DataManager::LiveData();
  return data && data->isVibrate;
}

void VibrationManager::Tap(bool heavy) {
  if (!VibrationOn()) return;
  engine::log::Debug("Vibrate");
  context().GetSubsystem<platform::Haptics>()->Impact(heavy ? platform::HapticImpact::Heavy
                                                            : platform::HapticImpact::Medium);
}

void VibrationManager::TriggerVibrate() { Tap(false); }
void VibrationManager::TriggerWarning() { Tap(true); }
void VibrationManager::TriggerDefault() { context().GetSubsystem<platform::Haptics>()->Vibrate(); }

// Without a live record there is nothing to flip, and the call does nothing.
void VibrationManager::ChangeMusicSetting() {
  if (SaveData* data = DataManager::LiveData()) data->isVibrate = !data->isVibrate;
}

}  // namespace game
