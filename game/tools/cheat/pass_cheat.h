#pragma once
// Marketing builds only: the pass screen's wood field.

#include "engine/fwd.h"

namespace game {

class PopupMasterPass;

/// The wood panel on the pass screen's `root`, hidden, and its opener `obj_cheat`.
void PlacePassCheat(engine::Context& context, engine::Transform& root, PopupMasterPass& screen);

}  // namespace game
