#include "game/ui/views/feedback.h"

#include "game/core/sound_manager.h"
#include "game/core/vibration_manager.h"

namespace game {

void PlayClickFeedback() {
  if (SoundManager::Exists()) SoundManager::instance->PlaySound(SOUND_TYPE::UI_CLICK);
  PlayHapticTap();
}

void PlayPopupClickFeedback() {
  if (SoundManager::Exists()) SoundManager::instance->PlaySound(SOUND_TYPE::POPUP_CLICK);
  PlayHapticTap();
}

void PlayHapticTap() {
  if (VibrationManager::Exists()) VibrationManager::instance->TriggerVibrate();
}

}  // namespace game
