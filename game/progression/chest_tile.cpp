/*
 * Maps a reward to the tile a chest popup shows for it, choosing the kind by the reward's type and
 * converting the amount where needed.
 */
#include "game/progression/chest_tile.h"

namespace game {

ChestTile ChestTileOf(const BonusItems& reward) {
  const std::int32_t n = reward.itemValue1;
  switch (reward.bonusItemTypes) {
    // Lives come in minutes and are shown in seconds: 180 becomes 10800.
    case RewardType::LIVE: return {RewardChestType::live, n * 60};
    case RewardType::KEY: return {RewardChestType::key, n};
    case RewardType::HAMMER: return {RewardChestType::hammer, n};
    case RewardType::COIN: return {RewardChestType::gold, n};
    case RewardType::UNSCREW: return {RewardChestType::unscrew, n};
    case RewardType::UNDO: return {RewardChestType::undo, n};
    case RewardType::UnlimitedLighting: return {RewardChestType::lightingInfinity, n};
    case RewardType::UnlimitedHourglass: return {RewardChestType::hourGlassInfinity, n};
    case RewardType::Lighting: return {RewardChestType::lightning, n};
    case RewardType::HourGlass: return {RewardChestType::hourGlass, n};
    // The reward's value is not passed on for a pack or a level; both tiles carry 0.
    case RewardType::CardCollection: return {RewardChestType::packCard, 0};
    case RewardType::LEVEL: return {RewardChestType::Level, 0};
    // Every type without a case of its own ends up as this tile.
    default: return {RewardChestType::NoAds, 0};
  }
}

}  // namespace game
