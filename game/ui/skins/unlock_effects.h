#pragma once
// The stars that celebrate an unlock or an equip on the skin and badge screens.

#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

/// Shows `effects` at once and hides them again 4 s later in real time (while `owner` exists).
void ShowUnlockEffects(engine::Component& owner, const std::vector<engine::Ref<engine::GameObject>>& effects);

}  // namespace game
