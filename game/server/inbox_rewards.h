#pragma once
// What a message's raw reward fields give: the rewards shown and granted,
// and the grant of a confirmed claim.

#include <vector>

#include "engine/fwd.h"
#include "game/progression/bonus_items.h"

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

/// Grants a claim the server has confirmed through the shared reward-claim
/// popup, which checks, grants, saves and shows them. Where no claim popup
/// can be made (no home popup controller), the claim service grants them
/// here, saves and lists them in a toast. False, with nothing granted, when
/// the claim service cannot grant them yet (unlimited lives before internet time).
bool GrantClaimedRewards(engine::Context& context, const std::vector<BonusItems>& rewards);

}  // namespace game::XEOServerPlugins::Inbox
