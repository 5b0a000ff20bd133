/*
 * Maps reward kinds to their icons and words the amounts shown under them. Default builds the
 * table once, on its first call, and GetItemWithType searches it row by row.
 */
#include "game/ui/views/bonus_item_asset_data.h"

#include "game/ui/game_helper.h"

namespace game {

const BonusItemAssetModel* BonusItemAssetData::GetItemWithType(RewardType type) const {
  // The returned pointer points into the list, so it holds only while the list is not changed.
  for (const BonusItemAssetModel& row : listBonusItems)
    if (row.rewardType == type) return &row;
  return nullptr;
}

const BonusItemAssetData& BonusItemAssetData::Default() {
  // Every reward kind but NONE, each with the kit's icon of it.
  static const BonusItemAssetData catalogue = [] {
    BonusItemAssetData rows;
    // Walks the enum by number, so a kind numbered outside TICKET to NOADS gets no row and
    // GetItemWithType returns null for it.
    for (auto type = static_cast<std::int32_t>(RewardType::TICKET); type <= static_cast<std::int32_t>(RewardType::NOADS);
         ++type)
      rows.listBonusItems.push_back({static_cast<RewardType>(type), kit::RewardIcon(static_cast<RewardType>(type))});
    return rows;
  }();
  return catalogue;
}

namespace {

bool IsTimed(RewardType type) {
  return type == RewardType::LIVE || type == RewardType::UnlimitedLighting || type == RewardType::UnlimitedHourglass;
}

}  // namespace

std::string RewardAmountText(const BonusItems& reward) {
  if (IsTimed(reward.bonusItemTypes)) return GameHelper::FormatHHMM2(reward.itemValue1);
  return "X" + std::to_string(reward.itemValue1);
}

std::string RewardAmountText2(const BonusItems& reward) {
  // 50 coins read "50" here and "X50" in RewardAmountText.
  if (reward.bonusItemTypes == RewardType::COIN) return std::to_string(reward.itemValue1);
  return RewardAmountText(reward);
}

}  // namespace game
