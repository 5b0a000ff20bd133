#pragma once
// The Challenge scene's builder: the colour-sort board and its screen.

#include "engine/fwd.h"

namespace game {

/// Builds the Challenge scene.
void BuildChallengeScene(engine::Context& ctx);

}  // namespace game
