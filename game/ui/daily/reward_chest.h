#pragma once
// One reward tile of the chest popups: the icon of a reward kind with its
// count or duration.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/progression/chest_tile.h"

namespace game {

class rewardChest final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::UiText> amount;
  /// The shown icon's transform, which the chest popups scale.
  engine::Ref<engine::RectTransform> currentReward;
  /// The kind last set up.
  RewardChestType shown = RewardChestType::gold;

  /// Shows the kind's icon and its text; grants nothing. Kinds without an icon keep the previous one.
  void Setup(RewardChestType rewardChestType, std::int32_t gold, std::int32_t timeLive, std::int32_t _hammer,
             std::int32_t _undo, std::int32_t _key, std::int32_t _unscrew, std::int32_t _hourGlassTime,
             std::int32_t _lightning, std::int32_t _hourglass, std::int32_t _timeLightning);
  /// The tile of an already granted `tile`: its count, or its duration.
  void Show(const ChestTile& tile);

  /// Below an hour whole minutes and "m", from an hour whole hours and "h" (900: 15m, 5400: 1h).
  static std::string Duration(std::int32_t seconds);
};

/// A tile at the stack or parent `parent`, hidden until a popup sets it up.
rewardChest& AddRewardChest(engine::Context& context, engine::Transform& parent, std::string name);

}  // namespace game
