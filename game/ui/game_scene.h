#pragma once
// The Game scene: the camera, the board controller's state, the level
// manager, the builder and the shell; it builds the saved level when it
// starts, and the shell keeps it covered until the level's first step is built.

#include "engine/fwd.h"

namespace game {

/// Builds the Game scene.
void BuildGameScene(engine::Context& ctx);

}  // namespace game
