/*
 * Decides which of a message's raw type and amount pairs count as rewards, and pays out a claim.
 * InboxRewardList filters the pairs through GrantableType and, for global messages, GlobalCap; a
 * refused pair is skipped and the rest still count. GrantClaimedRewards takes such a list, checks
 * it again, and either hands it to the claim popup or grants, saves and announces it itself.
 * Neither path starts before CanGrantNow has agreed.
 */
#include "game/server/inbox_rewards.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/progression/reward_claim.h"
#include "game/server/inbox_manager.h"
#include "game/ui/popups/popup_claim_item_control.h"
#include "game/ui/popups/popup_controller.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/popup_system_claim_bonus_item.h"
#include "game/ui/views/text_alert.h"

namespace game::XEOServerPlugins::Inbox {
namespace {

// InboxRewardList casts amounts to 32 bits and relies on this bound to keep their value.
constexpr std::int64_t kMaxAmount = std::numeric_limits<std::int32_t>::max();
/// The chest the claim popup opens for an inbox claim.
constexpr std::int32_t kInboxChest = 2;

// The range is tested on the 64-bit number, before the cast, so an out-of-range value never
// becomes a RewardType. TICKET, SILVER_TICKET and TIME are refused by name.
std::optional<RewardType> GrantableType(std::int64_t number) {
  if (number < static_cast<std::int64_t>(RewardType::NONE) || number > static_cast<std::int64_t>(RewardType::NOADS))
    return std::nullopt;
  const auto type = static_cast<RewardType>(number);
  if (type == RewardType::TICKET || type == RewardType::SILVER_TICKET || type == RewardType::TIME)
    return std::nullopt;
  return type;
}

/// The most a global message may give of a type; empty: no cap.
std::optional<std::int64_t> GlobalCap(RewardType type) {
  switch (type) {
    case RewardType::LIVE:
    case RewardType::UnlimitedLighting:
    case RewardType::UnlimitedHourglass: return 300;
    case RewardType::KEY:
    case RewardType::HAMMER:
    case RewardType::UNSCREW:
    case RewardType::UNDO: return 5;
    case RewardType::COIN: return 5000;
    case RewardType::Lighting:
    case RewardType::HourGlass: return 10;
    default: return std::nullopt;
  }
}

/// What the player reads for a reward kind.
const char* RewardName(RewardType type) {
  switch (type) {
    case RewardType::COIN: return "gold";
    case RewardType::LIVE: return "minutes of lives";
    case RewardType::KEY: return "keys";
    case RewardType::HAMMER: return "hammers";
    case RewardType::UNSCREW: return "unscrews";
    case RewardType::UNDO: return "undos";
    case RewardType::UnlimitedLighting: return "minutes of lightning";
    case RewardType::UnlimitedHourglass: return "minutes of hourglass";
    case RewardType::Lighting: return "lightning";
    case RewardType::HourGlass: return "hourglasses";
    case RewardType::CardCollection: return "card packs";
    case RewardType::LEVEL: return "levels";
    case RewardType::NOADS: return "no ads";
    default: return "items";
  }
}

}  // namespace

std::vector<BonusItems> InboxRewardList(const XEOInboxModel& message) {
  std::vector<BonusItems> rewards;
  // Stops at the shorter list: three types with two amounts give at most two rewards.
  for (std::size_t i = 0; i < message.itsT.size() && i < message.itsA.size(); ++i) {
    const std::optional<RewardType> type = GrantableType(message.itsT[i]);
    if (!type) {
      engine::log::Debug("The integer does not map to a valid enum value.");
      continue;
    }
    const std::int64_t amount = message.itsA[i];
    // Nothing or a negative amount is no reward; past 32 bits it is not one the game can hold.
    if (amount <= 0 || amount > kMaxAmount) continue;
    if (message.glb) {
      if (*type == RewardType::LEVEL || *type == RewardType::NOADS) continue;
      const std::optional<std::int64_t> cap = GlobalCap(*type);
      // Over the cap the reward is dropped, not lowered: a global LIVE of 300 is kept, one of 301
      // gives nothing.
      if (cap && amount > *cap) continue;
    }
    rewards.push_back({*type, static_cast<std::int32_t>(amount), 0});
  }
  return rewards;
}

bool GrantClaimedRewards(engine::Context& context, const std::vector<BonusItems>& rewards) {
  const std::vector<BonusItems> checked = CheckRewards(rewards);
  if (!CanGrantNow(checked)) return false;
  // The popup's own result is returned at once, so the direct grant cannot pay the same rewards
  // again. With no shell, or a shell without PopupClaimItemControl, control falls through to that
  // grant.
  if (auto* shell = XEOPlugins::HomePopupController::CreateNewInstance<PopupSystemClaimBonusItem>(context)) {
    if (auto* popup = shell->GetComponent<BaseGame::PopupController>()) popup->ShowPopup();
    if (auto* claim = shell->GetComponent<PopupClaimItemControl>())
      return claim->ClaimListItem(checked, kInboxChest, kInboxPlacement, false);
  }
  if (!DataManager::LiveData()) return false;
  // A failed grant is logged and the remaining rewards are still tried; the save follows once,
  // after the loop.
  for (const BonusItems& reward : checked)
    if (!GrantReward(reward, kInboxPlacement))
      engine::log::Warning("Inbox reward of type {} was not granted", static_cast<int>(reward.bonusItemTypes));
  DataManager::instance->SaveData();
  std::string text = "Claimed";
  // A colon comes first and commas after it: 500 gold and 2 keys give "Claimed: gold 500, keys 2".
  const char* separator = ": ";
  for (const BonusItems& reward : checked) {
    text += separator + std::string(RewardName(reward.bonusItemTypes)) + " " + std::to_string(reward.itemValue1);
    separator = ", ";
  }
  TextAlert::Ins(context).PushAlert(std::move(text));
  return true;
}

}  // namespace game::XEOServerPlugins::Inbox
