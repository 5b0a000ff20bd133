/*
 * Maps a card reward to its pack kind, and a pack kind to its reported name and its skin, through
 * plain switches that hold no state.
 */
#include "game/progression/reward_chest_type.h"

namespace game {

RewardChestType CardPackKind(const BonusItems& reward) {
  switch (reward.itemValue1) {
    case 3: return RewardChestType::packCard_3;
    case 4: return RewardChestType::packCard_4;
    // Five and six cards share a pack, and itemValue2 picks its version: 5 cards with 1 give
    // packCard_6new, 6 cards with 0 give packCard_6.
    case 5:
    case 6: return reward.itemValue2 > 0 ? RewardChestType::packCard_6new : RewardChestType::packCard_6;
    default: return RewardChestType::packCard_2;
  }
}

std::string_view CardPackName(RewardChestType pack) {
  switch (pack) {
    case RewardChestType::packCard_2: return "packCard_2";
    case RewardChestType::packCard_3: return "packCard_3";
    case RewardChestType::packCard_4: return "packCard_4";
    case RewardChestType::packCard_6: return "packCard_6";
    case RewardChestType::packCard_6new: return "packCard_6new";
    default: return "";
  }
}

// Brown covers packCard_2 and also kinds that are no pack.
std::string_view CardPackSkin(RewardChestType pack) {
  switch (pack) {
    case RewardChestType::packCard_3: return "green";
    case RewardChestType::packCard_4: return "blue";
    case RewardChestType::packCard_6new: return "red";
    case RewardChestType::packCard_6: return "pink";
    default: return "brown";
  }
}

}  // namespace game
