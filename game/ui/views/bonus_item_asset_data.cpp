#include "game/ui/views/bonus_item_asset_data.h"

#include "game/ui/game_helper.h"

namespace game {

const BonusItemAssetModel* BonusItemAssetData::GetItemWithType(RewardType type) const {
  for (const BonusItemAssetModel& row : listBonusItems)
    if (row.rewardType == type) return &row;
  return nullptr;
}

const BonusItemAssetData& BonusItemAssetData::Default() {
  using kit::IconKind;
  static const BonusItemAssetData catalogue{{
      {RewardType::TICKET, IconKind::Ticket},
      {RewardType::SILVER_TICKET, IconKind::SilverTicket},
      {RewardType::TIME, IconKind::Clock},
      {RewardType::LIVE, IconKind::Life},
      {RewardType::KEY, IconKind::AddHoleKey},
      {RewardType::HAMMER, IconKind::Hammer},
      {RewardType::COIN, IconKind::Gold},
      {RewardType::UNSCREW, IconKind::Unscrew},
      {RewardType::UNDO, IconKind::Undo},
      {RewardType::UnlimitedLighting, IconKind::UnlimitedLightning},
      {RewardType::UnlimitedHourglass, IconKind::UnlimitedHourglass},
      {RewardType::Lighting, IconKind::Lightning},
      {RewardType::HourGlass, IconKind::Hourglass},
      {RewardType::CardCollection, IconKind::CardPack},
      {RewardType::LEVEL, IconKind::Star},
      {RewardType::NOADS, IconKind::NoAds},
  }};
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
  if (reward.bonusItemTypes == RewardType::COIN) return std::to_string(reward.itemValue1);
  return RewardAmountText(reward);
}

}  // namespace game
