/*
 * Pairs whichever sound the caller picks with the same single vibration.
 */
#include "game/ui/cards/press_feedback.h"

#include "game/core/haptics_service.h"

namespace game {

void PressFeedback(SOUND_TYPE sound) {
  Sound().PlaySound(sound);
  Haptics().TriggerVibrate();
}

}  // namespace game
