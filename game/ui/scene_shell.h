#pragma once
// Builds a scene's shell: the UIManager on its own top canvas, with the plain
// fade panel, the animated cover, the first-game load cover and the input
// blocker, as every scene places them; and the camera of the scenes that
// show only screens.

#include "engine/fwd.h"

namespace game {

class UIManager;

/// The shell of the scene being built.
UIManager& BuildSceneShell(engine::Context& ctx);
/// The main camera of a scene that shows only screens: it clears to the backboard's colour.
void BuildScreenCamera(engine::Context& ctx);

}  // namespace game
