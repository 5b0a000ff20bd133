/*
 * Keeps confirmed but ungranted rewards as one JSON record in the preference store and grants them
 * later. Every operation reads the record afresh, so no copy stays in memory between calls.
 * Granting takes a claim out of the record first and puts it back if the grant fails.
 */
#include "game/server/inbox_held_claims.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/stored_record.h"
#include "game/progression/reward_claim.h"
#include "game/server/inbox_rewards.h"

namespace game::XEOServerPlugins::Inbox {
namespace {

// Pairs the two lists by position and stops at the shorter one: kinds {1, 2} with amounts {5} give
// one reward. The third value is 0 because HoldClaim stores only a kind and an amount.
std::vector<BonusItems> RewardsOf(const HeldInboxClaim& claim) {
  std::vector<BonusItems> rewards;
  for (std::size_t i = 0; i < claim.kinds.size() && i < claim.amounts.size(); ++i)
    rewards.push_back({static_cast<RewardType>(claim.kinds[i]), claim.amounts[i], 0});
  return rewards;
}

// Changes the stored record without saving: the next save carries it.
void Stage(engine::Context& context, const HeldInboxClaims& held) {
  context.GetSubsystem<engine::PreferenceStore>()->SetString(kHeldClaimsKey, engine::WriteRecordJson(held));
}

}  // namespace

HeldInboxClaims ReadHeldClaims(engine::Context& context) {
  HeldInboxClaims held;
  ReadStoredRecord(context, kHeldClaimsKey, held);
  return held;
}

void HoldClaim(engine::Context& context, const std::string& id, const std::vector<BonusItems>& rewards) {
  HeldInboxClaims held = ReadHeldClaims(context);
  if (std::any_of(held.claims.begin(), held.claims.end(), [&id](const HeldInboxClaim& c) { return c._id == id; }))
    return;
  HeldInboxClaim claim;
  claim._id = id;
  for (const BonusItems& reward : rewards) {
    claim.kinds.push_back(static_cast<std::int32_t>(reward.bonusItemTypes));
    claim.amounts.push_back(reward.itemValue1);
  }
  held.claims.push_back(std::move(claim));
  WriteStoredRecord(context, kHeldClaimsKey, held);
  engine::log::Info("The rewards of inbox message {} are held until they can be granted", id);
}

bool HeldClaimsGrantable(engine::Context& context) {
  if (!DataManager::LiveData()) return false;
  const HeldInboxClaims held = ReadHeldClaims(context);
  return std::any_of(held.claims.begin(), held.claims.end(),
                     [](const HeldInboxClaim& claim) { return CanGrantNow(CheckRewards(RewardsOf(claim))); });
}

void GrantHeldClaims(engine::Context& context) {
  HeldInboxClaims held = ReadHeldClaims(context);
  // The index moves only past claims that stay. With A, B, C and only B not grantable, A goes at
  // 0, B is passed, and C goes at 1.
  for (std::size_t i = 0; i < held.claims.size();) {
    // A copy, since the erase below destroys the element and a failed grant needs it again.
    const HeldInboxClaim claim = held.claims[i];
    const std::vector<BonusItems> rewards = RewardsOf(claim);
    if (!CanGrantNow(CheckRewards(rewards))) {
      ++i;
      continue;
    }
    held.claims.erase(held.claims.begin() + static_cast<std::ptrdiff_t>(i));
    // The grant's own save takes the shorter record with it.
    Stage(context, held);
    if (GrantClaimedRewards(context, rewards)) continue;
    // Going back to its old position keeps the oldest-first order, and stepping past it prevents a
    // second try in this pass.
    held.claims.insert(held.claims.begin() + static_cast<std::ptrdiff_t>(i), claim);
    WriteStoredRecord(context, kHeldClaimsKey, held);
    ++i;
  }
}

}  // namespace game::XEOServerPlugins::Inbox
