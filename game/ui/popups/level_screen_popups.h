#pragma once
// The level screen's small popups placed in the Game scene: pause (the level
// screen's own), the level-start banner, the hint, the rating and the quit
// confirmation, each reachable by its class through the scene's popup
// registry.

namespace engine {
class Context;
}

namespace game {

class FormGame;
class LoadPopupHomeManager;

/// Places the popups on their canvas, lists them in the scene's registry and hands the pause popup to the level
/// screen.
void AddLevelScreenPopups(engine::Context& context, FormGame& screen, LoadPopupHomeManager& registry);

}  // namespace game
