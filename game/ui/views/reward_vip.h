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
  /// The shown icon's transform, which the claim animation scales.
  engine::Ref<engine::RectTransform> currentReward;
  RewardChestType kind = RewardChestType::gold;

  /// Shows a tile of `type`: the count of its own kind ("x" + count), the gold, the lives' seconds
  /// `timeLive`, the hourglass and lightning counts (passed in `timeLive`), the unlimited boosts' minutes
  /// (`timeLive`); card packs, levels and no-ads read `bonusItem`.
  void Setup(RewardChestType type, std::int32_t gold, std::int32_t timeLive, std::int32_t hammer, std::int32_t undo,
             std::int32_t key, std::int32_t unscrew, const BonusItems& bonusItem);
  /// The lives' label: whole minutes and "m" below an hour, whole hours and "h" from it.
  static std::string LifeText(std::int32_t timeLive);
};

/// A tile named `name` centred at `position` in `parent`.
RewardVIP& AddRewardVIP(engine::Context& context, engine::Transform& parent, std::string name,
                        engine::Vec2 position = {0, 0});

}  // namespace game
