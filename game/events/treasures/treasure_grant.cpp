/*
 * Walks a reward list once, sending the double-reward boost to the game manager and the other
 * grantable kinds through the shared reward claim.
 */
#include "game/events/treasures/treasure_grant.h"

#include "game/core/game_manager.h"
#include "game/progression/reward_claim.h"

namespace game {

void GrantTreasureRewards(const std::vector<RewardPassData>& rewards, const std::string& place, bool doubleReward) {
  for (const RewardPassData& reward : rewards) {
    if (reward.RewardPass == RewardPass::x2Reward) {
      if (GameManager* central = GameManager::instance.get(); central && doubleReward) central->Addx2Reward_tl(reward.value);
      continue;
    }
    if (IsCardPack(reward.RewardPass)) continue;
    // A kind that has no bonus item form gives an empty value and is passed over silently.
    if (const auto item = AsBonusItem(reward)) GrantReward(*item, place);
  }
}

}  // namespace game
