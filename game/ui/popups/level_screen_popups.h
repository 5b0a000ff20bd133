#pragma once
// The level screen's small popups placed in the Game scene: pause (the level
// screen's own), the level-start banner, the hint, the rating and the quit
// confirmation, each reachable by its class through the scene's popup
// registry.

#include "engine/fwd.h"

namespace game {

class FormGame;
class FormGame_2;
class LevelManager;
class LoadPopupHomeManager;

/// Places the popups on their canvas (returned), lists them in the scene's registry and hands the pause and warning popups to
/// the level screen and the rating popup to its HUD.
engine::Transform& AddLevelScreenPopups(engine::Context& context, FormGame& screen, FormGame_2& hud,
                                        LoadPopupHomeManager& registry);
/// The no-internet popup with its retry of `manager`'s level, on the layer of the popups above.
void AddLevelNoInternetPopup(engine::Context& context, engine::Transform& layer, LevelManager& manager,
                             LoadPopupHomeManager& registry);

}  // namespace game
