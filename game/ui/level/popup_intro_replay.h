#pragma once
// The explanation shown before the player's first replay: what a replay
// costs. Closing it, by either button, goes on to the replay.

#include "engine/fwd.h"

namespace game {

class FormGame_2;

/// The explanation laid out from the kit under `parent`, hidden; its buttons call the HUD's close.
engine::GameObject& BuildPopupIntroReplay(engine::Context& context, engine::Transform& parent, FormGame_2& hud);

}  // namespace game
