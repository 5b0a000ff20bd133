#pragma once
// The level screen's copy of the level start screen, opened by a retry: its
// start begins the level again through the same life gate as Home's, with
// the scene's own lives popup for a start without lives.

#include "engine/fwd.h"

namespace game {

class FormGame_2;

/// Places the start screen and its lives popup, inactive, on a layer of the level screen.
void AddLevelStartScreen(engine::Context& context, FormGame_2& hud);

}  // namespace game
