#pragma once
// What a scene needs for its popups, placed with one call from the scene's
// builder: the game's terms, and per scene its popup controllers
// and registry. Loading places the popup manager, kept across scenes; Home
// the home controller, the registry and the home settings; Game the level
// screen's controller and registry.

#include "engine/fwd.h"

namespace game {

enum class Scene;
class LoadPopupHomeManager;

/// The canvas orders of the popup layers: above every screen.
inline constexpr int kPopupCanvasOrder = 100;
inline constexpr int kHomePopupCanvasOrder = 90;

/// Places the popup layer of `scene`; returns the scene's popup registry, when it has one.
LoadPopupHomeManager* AddScenePopups(engine::Context& context, Scene scene);

}  // namespace game
