#pragma once
// A collection reward as its screens show it: the kit's reward tile of the
// reward's kind with its amount, a card pack in its skin, at a given side.

#include <string>

#include "engine/core/math.h"
#include "engine/fwd.h"
#include "game/progression/bonus_items.h"

namespace game {

class BonusItemUI;

/// The tile of `reward` in a holder of `side` named `name` in `parent` (the tile's object is the holder's child).
BonusItemUI& AddRewardLook(engine::Context& context, engine::Transform& parent, const std::string& name,
                           const BonusItems& reward, engine::Vec2 side);

}  // namespace game
