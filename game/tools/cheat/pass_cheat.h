#pragma once
// Marketing builds only: the pass screen's wood field.

#include "engine/fwd.h"

namespace game {

class PopupMasterPass;

/// The cheat group `obj_cheat` on the pass screen's `root`: the wood field and its button.
void PlacePassCheat(engine::Context& context, engine::Transform& root, PopupMasterPass& screen);

}  // namespace game
