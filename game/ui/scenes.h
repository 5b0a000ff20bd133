#pragma once
// The game's scenes and what the first one holds.

#include <string_view>

#include "engine/fwd.h"

namespace game {

class DataManager;

/// The four scenes of the game.
enum class Scene { Loading = 0, Home = 1, Game = 2, Challenge = 3 };

/// The scene's name, the one it is registered under.
const char* SceneName(Scene scene);

/// Registers the game's scenes with the scene manager.
void RegisterScenes(engine::Context& ctx);

/// The first scene's managers, kept across scenes and connected in start-up
/// order: configuration done runs the remote readers, then the game load.
/// Returns the save manager, whose data-loaded notification the screen hears.
DataManager& BuildManagers(engine::Context& ctx);

}  // namespace game
