#pragma once
// The icon catalogue of rewards: which icon each reward kind shows with, and
// the amount texts of reward icons.

#include <optional>
#include <string>
#include <vector>

#include "game/progression/bonus_items.h"
#include "game/ui/kit/kit_icons.h"

namespace game {

/// One catalogue row: a kind and the icon its widgets copy.
struct BonusItemAssetModel {
  RewardType rewardType = RewardType::NONE;
  kit::IconKind itemTemplates = kit::IconKind::Star;
};

struct BonusItemAssetData {
  std::vector<BonusItemAssetModel> listBonusItems;

  /// The first row of that kind, or none.
  const BonusItemAssetModel* GetItemWithType(RewardType type) const;

  /// The game's catalogue: a row for every kind a reward can be.
  static const BonusItemAssetData& Default();
};

/// The amount of a reward icon: times for lives and unlimited boosts ("1H 30M"), "X" and the count otherwise.
std::string RewardAmountText(const BonusItems& reward);
/// The same for daily-bonus cells, where gold reads as the bare amount.
std::string RewardAmountText2(const BonusItems& reward);

}  // namespace game
