#pragma once
// Marketing builds only: the pass screen's wood field and its season-end switch.

#include "engine/fwd.h"

namespace game {

class PopupMasterPass;

/// The wood panel on the pass screen's `root`, hidden, with the switch that ends the season at the next Home,
/// and its opener `obj_cheat`.
void PlacePassCheat(engine::Context& context, engine::Transform& root, PopupMasterPass& screen);

}  // namespace game
