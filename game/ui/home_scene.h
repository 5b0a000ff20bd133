#pragma once
// The Home scene: the home screen with its play button, and the shell.
// Scripted runs click the play button at "Canvas/Home/Play".

#include "engine/fwd.h"

namespace game {

/// Builds the Home scene.
void BuildHomeScene(engine::Context& ctx);

}  // namespace game
