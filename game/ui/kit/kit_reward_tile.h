#pragma once
// A reward as popups show it: a tile with the reward's icon and its amount.

#include <string>

#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"

namespace game::kit {

struct RewardTile {
  engine::RectTransform* rect = nullptr;
  engine::UiImage* icon = nullptr;
  engine::UiText* amount = nullptr;
};

/// The side of a reward tile.
inline constexpr float kRewardTileSize = 84;

/// A tile centred at `position` from the parent's anchor `anchor` (a stack places it itself); `amount` as shown
/// ("x3", "30m").
RewardTile AddRewardTile(engine::Context& context, engine::Transform& parent, std::string name, IconKind kind,
                         std::string amount, engine::Vec2 position = {0, 0}, engine::Vec2 anchor = {0.5f, 0.5f});

}  // namespace game::kit
