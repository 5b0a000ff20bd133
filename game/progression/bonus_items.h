#pragma once
// One reward as the game grants and shows it.

#include <cstdint>

namespace game {

/// What a reward gives.
enum class RewardType : std::int32_t {
  NONE = 0,
  TICKET = 1,
  SILVER_TICKET = 2,
  TIME = 3,
  LIVE = 4,
  KEY = 5,
  HAMMER = 6,
  COIN = 7,
  UNSCREW = 8,
  UNDO = 9,
  UnlimitedLighting = 10,
  UnlimitedHourglass = 11,
  Lighting = 12,
  HourGlass = 13,
  CardCollection = 14,
  LEVEL = 15,
  NOADS = 16,
};

struct BonusItems {
  RewardType bonusItemTypes = RewardType::NONE;
  /// The amount: minutes for lives and unlimited boosts, a count otherwise, the level for LEVEL.
  std::int32_t itemValue1 = 0;
  /// The pack variant.
  std::int32_t itemValue2 = 0;

  /// Takes the three fields of `other`; returns this record.
  BonusItems& CopyDataFromOther(const BonusItems& other) {
    *this = other;
    return *this;
  }
  bool operator==(const BonusItems&) const = default;
};

}  // namespace game
