#pragma once
// One tile of a chest popup as the claim made it: its kind and what it shows.

#include <cstdint>

#include "game/progression/bonus_items.h"
#include "game/progression/reward_chest_type.h"

namespace game {

struct ChestTile {
  RewardChestType type = RewardChestType::gold;
  /// A count, or seconds for lives and the unlimited boosters.
  std::int32_t amount = 0;
  bool operator==(const ChestTile&) const = default;
};

/// The tile a reward shows: its kind and the count passed for it (lives in seconds).
ChestTile ChestTileOf(const BonusItems& reward);

}  // namespace game
