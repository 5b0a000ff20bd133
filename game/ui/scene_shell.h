#pragma once
// Builds a scene's shell: the UIManager on its own top canvas, with the plain
// fade panel, the animated cover, the first-game load cover and the input
// blocker, as every scene places them.

namespace engine {
class Context;
}

namespace game {

class UIManager;

/// The shell of the scene being built.
UIManager& BuildSceneShell(engine::Context& ctx);

}  // namespace game
