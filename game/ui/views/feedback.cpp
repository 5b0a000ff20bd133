/*
 * Answers a press with a sound and then a vibration; the two functions differ only in the sound.
 */
#include "game/ui/views/feedback.h"

#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"

namespace game {

void PlayClickFeedback() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

void PlayPopupClickFeedback() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
}

}  // namespace game
