#pragma once
// A reward tile: a rounded tile with a reward's icon and its amount, set up
// by tile kind.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/progression/bonus_items.h"
#include "game/progression/reward_chest_type.h"

namespace game {

class RewardVIP final : public engine::Component {
 public:
  /// The reward icon; the claim popup scales it as the tile lands.
  engine::Ref<engine::UiImage> imgIcon;
  engine::Ref<engine::UiText> txtAmount;
  RewardChestType kind = RewardChestType::gold;

  /// Shows a tile of `tileKind` with `count` (seconds for lives, minutes for the unlimited boosts, a count
  /// otherwise); card packs, levels and no-ads read their record.
  void Setup(RewardChestType tileKind, std::int32_t count, const BonusItems& record);
};

/// A tile named `name` centred at `position` in `parent`.
RewardVIP& AddRewardVIP(engine::Context& context, engine::Transform& parent, std::string name,
                        engine::Vec2 position = {0, 0});

}  // namespace game
