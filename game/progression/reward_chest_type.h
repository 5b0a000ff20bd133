#pragma once
// The kinds of reward tiles and card packs, and which pack a card reward is.

#include <cstdint>
#include <string_view>

#include "game/progression/bonus_items.h"

namespace game {

enum class RewardChestType : std::int32_t {
  unscrew = 0,
  key = 1,
  undo = 2,
  hammer = 3,
  gold = 4,
  live = 5,
  hourGlass = 6,
  lightning = 7,
  hourGlassInfinity = 8,
  lightingInfinity = 9,
  x2Reward = 10,
  packCard_2 = 11,
  packCard_3 = 12,
  packCard_4 = 13,
  packCard_6 = 14,
  packCard_6new = 15,
  packCard = 16,
  Level = 17,
  NoAds = 18,
};

/// The pack a card reward names by its card count: 3, 4, 5-6 (new or not); any other count is the two-card pack.
RewardChestType CardPackKind(const BonusItems& reward);

/// The kind's enum name ("packCard_4"), as analytics reports a pack; empty for a kind that is no pack.
std::string_view CardPackName(RewardChestType pack);

/// The skin of a pack's graphic ("green", "blue", "red", "pink", "brown").
std::string_view CardPackSkin(RewardChestType pack);

}  // namespace game
