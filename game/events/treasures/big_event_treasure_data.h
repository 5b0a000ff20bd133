#pragma once
// The weekly treasures' tracks: the points each treasure level needs, what
// each level grants, and the chest levels' looks. One home for the tables
// that the manager's settlement, the home buttons and the popups all read.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/progression/pass/pass_data.h"
#include "game/progression/reward_chest_type.h"

namespace game {

/// The rewards of one treasure level.
struct BigEventTreasureData {
  std::vector<RewardPassData> rewards;
  bool operator==(const BigEventTreasureData&) const = default;
};

/// One tile of a chest level's display.
struct TreasureChestTile {
  RewardChestType type = RewardChestType::gold;
  /// Seconds of lives the tile shows; 0 for the other kinds.
  std::int32_t timeLive = 0;
};

/// A chest level's look: which chest opens and the tiles it shows.
struct TreasureChestLook {
  std::int32_t indexGift = 0;
  std::vector<TreasureChestTile> tiles;
};

/// The two weekly treasures.
enum class TreasureKind { Zidud, Special };

/// What the two treasures differ in.
struct TreasureRules {
  /// Treasure levels on the track.
  std::int32_t levels;
  /// The analytics name of `bigevent_start` and `bigevent_complete`.
  std::string_view analyticsName;
  /// The place of the reward analytics, gold and card-pack opening.
  std::string_view place;
};

const TreasureRules& RulesOf(TreasureKind kind);

/// The shipped targets and rewards of each level, level 0 first.
const std::vector<std::int32_t>& DefaultTreasureTargets(TreasureKind kind);
const std::vector<BigEventTreasureData>& DefaultTreasureDatas(TreasureKind kind);

/// The chest look of a 0-based treasure level; none for a plain level.
std::optional<TreasureChestLook> ChestLevel(TreasureKind kind, std::int32_t level);

/// The card pack a reward kind stands for; none for the other kinds.
std::optional<RewardChestType> TreasurePackOf(RewardPass kind);

}  // namespace game
