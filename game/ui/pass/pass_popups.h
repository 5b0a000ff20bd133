#pragma once
// The wood pass on Home: its button's bar, badge and time, and its popups
// placed in the scene and listed in its popup registry.

#include "engine/fwd.h"

namespace game {

class FormHome_2;
class LoadPopupHomeManager;

/// Places the pass screen, the season-end popup, the wood popup, the information popup and the walk-through over
/// `root`, dresses Home's pass button and lets Home hear the pass.
void PlacePassPopups(engine::Context& context, engine::Transform& root, LoadPopupHomeManager& registry, FormHome_2& bar);

}  // namespace game
