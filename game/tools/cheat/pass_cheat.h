#pragma once
// Marketing builds only: the pass screen's wood field and its season-end switch.

#include "engine/fwd.h"

namespace game {

class PopupMasterPass;

/// The cheat group `obj_cheat` on the pass screen's `root`: the wood field and its button, and the switch that ends
/// the season at the next Home.
void PlacePassCheat(engine::Context& context, engine::Transform& root, PopupMasterPass& screen);

}  // namespace game
