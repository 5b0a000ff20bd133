#pragma once
// The Game scene's board: the camera, the board controller's state, the level
// manager and the builder; it builds the saved level when it starts.

namespace engine {
class Context;
}

namespace game {

/// Builds the Game scene.
void BuildGameScene(engine::Context& ctx);

}  // namespace game
