#pragma once
// What a message's raw reward fields give: the rewards shown and granted,
// and the grant of a confirmed claim.

#include <vector>

#include "game/progression/bonus_items.h"

namespace engine {
class Context;
}

namespace game {
struct SaveData;
}

namespace game::XEOServerPlugins::Inbox {

struct XEOInboxModel;

/// The rewards of a message: pairs of `itsT` and `itsA` that name a known,
/// grantable type with an amount from 1 to 2^31-1; global messages give no
/// LEVEL or NOADS and nothing over its type's cap.
std::vector<BonusItems> InboxRewardList(const XEOInboxModel& message);

/// The placement a claimed inbox reward is reported with.
inline constexpr const char* kInboxPlacement = "inbox_message";

/// Grants what the game has a grant for here: gold and the booster stocks.
/// The other kinds (lives, unlimited boosts, card packs, levels, no-ads)
/// wait for the reward-claim service and are logged as not granted.
void GrantInboxRewards(SaveData& data, const std::vector<BonusItems>& rewards);

/// Tells the player what a confirmed claim granted: a toast listing the
/// rewards, until the shared reward-claim popup takes this over.
void ShowClaimedRewards(engine::Context& context, const std::vector<BonusItems>& rewards);

}  // namespace game::XEOServerPlugins::Inbox
