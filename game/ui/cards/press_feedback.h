#pragma once
// What a press on the collection's screens feels like: its sound and a haptic tap.

#include "game/core/sound_service.h"

namespace game {

void PressFeedback(SOUND_TYPE sound = SOUND_TYPE::UI_CLICK);

}  // namespace game
