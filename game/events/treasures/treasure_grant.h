#pragma once
// Grants a treasure's reward list into the save record (without saving).
// Card packs are left to the caller: they open through the pack queue.

#include <string>
#include <vector>

#include "game/progression/pass/pass_data.h"

namespace game {

/// Grants every entry in order with `place`; the double-reward boost only when `doubleReward` is set. Skins, spins
/// and packs grant nothing here.
void GrantTreasureRewards(const std::vector<RewardPassData>& rewards, const std::string& place, bool doubleReward);

}  // namespace game
