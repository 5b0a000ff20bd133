/*
 * Runs the pass's monthly season on the save record: woods move the player up the tiers, claims
 * flag a tier and grant its list, and a new month leads to a payout and a reset. At a season's end
 * CheckSeasonEnd stores the new month and marks the end as waiting, then PaySeasonEnd pays what is
 * left and calls ResetPasss. Season decisions need internet time; the countdown itself only
 * prompts a check through OnSeasonClockEnded.
 */
#include "game/progression/master_pass_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/context.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/shared_waits.h"
#include "game/level/remote_config_reader.h"
#include "game/progression/collection_manager.h"
#include "game/progression/pass/pass_rules.h"
#include "game/progression/reward_chest_type.h"
#include "game/progression/reward_claim.h"
#include "game/store/ads_manager.h"

namespace game {
namespace {

// The marketing build's season after the clock ends, so that the next check ends it.
constexpr std::int32_t kMarketingMonth = 9;
constexpr std::int32_t kMarketingYear = 2024;

constexpr const char* kPlace = MasterPassManager::kRewardPlace;
constexpr const char* kBankPlace = "master_pass_bank";

// Gives one flag per tier from 0 to kLastPassTier, whatever length the list had before.
void Fill(std::vector<bool>& flags, bool value) {
  flags.assign(static_cast<std::size_t>(kLastPassTier) + 1, value);
}

// Kinds with no bonus item, such as skin, are passed over silently, so PaySeasonEnd can hand in
// every kind.
void Grant(RewardPass kind, std::int32_t amount, const char* place) {
  if (const auto item = AsBonusItem({kind, amount})) GrantReward(*item, place);
}

}  // namespace

void MasterPassManager::Start() { StartRoutine(ReadRemoteTable()); }

engine::Routine MasterPassManager::ReadRemoteTable() {
  co_await WaitRemoteConfigDone();
  // ReadPassTable returns a table of full length even for an empty or unreadable text, so the
  // tiers never shrink here.
  passDatas = ReadPassTable(RemoteConfigText(context(), kPassTableKey));
}

// On false `now` is left untouched, so timeNow keeps the last time that was known.
bool MasterPassManager::TrustedNow(engine::DateTime& now) {
  GameManager* central = GameManager::instance.get();
  if (!central || !central->InternetTimeKnown()) return false;
  now = central->GetTimeLocal();
  return true;
}

void MasterPassManager::Save() {
  if (DataManager::Exists()) DataManager::instance->SaveData();
}

void MasterPassManager::CalculateTimeLeft() {
  if (!TrustedNow(timeNow)) return;
  timeLeft = SeasonSecondsLeft(timeNow);
  // One season clock at a time: a later call replaces the running countdown.
  StopRoutine(countdown_);
  countdown_ = StartRoutine(ie_demGiay());
}

engine::Routine MasterPassManager::ie_demGiay() {
  // Read once because the loop lowers timeLeft itself: comparing i with timeLeft would stop a
  // count of 10 after 5 seconds.
  const std::int32_t ticks = timeLeft;
  for (std::int32_t i = 0; i < ticks; ++i) {
    co_await GetWFS(1);
    --timeLeft;
  }
  timeLeft = 0;
  SaveData* data = DataManager::LiveData();
  if (data && AdsManager::IsMarketingBuild()) {
    data->currentMonthPass = kMarketingMonth;
    data->currentYearPass = kMarketingYear;
  }
  // The home screen's pass check finds the new month and ends the season.
  OnSeasonClockEnded.Invoke();
}

void MasterPassManager::ResetPassLives() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  // The cap goes down first, since both the comparison and the cut below read it.
  data->maxLive = GameManager::kLeastMaxLive;
  if (data->life < data->maxLive) return;
  data->life = data->maxLive;
  if (GameManager* central = GameManager::instance.get()) central->StopCountFillLife();
}

void MasterPassManager::ResetPasss() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  CalculateTimeLeft();
  if (GameManager* central = GameManager::instance.get()) central->ExpireBattleFrame();
  ResetPassLives();
  // With waitingEndPass cleared a second PaySeasonEnd pays nothing, which lets the two paid flags
  // return to false for the next season.
  data->waitingEndPass = data->getBankEnd = data->getUnclaimed = data->boughtMasterPass = false;
  Fill(data->rewardPass_free, false);
  Fill(data->rewardPass_vip, false);
  data->woodsPass = 0;
  data->levelPass = 0;
  OnPassReset.Invoke();
  Save();
}

PassClaim MasterPassManager::ClaimTier(std::int32_t tier, bool vip) {
  SaveData* data = DataManager::LiveData();
  if (!data || tier < 0 || tier > kLastPassTier || static_cast<std::size_t>(tier) >= passDatas.size() ||
      !CanClaim(*data, passDatas, tier, vip))
    return {};
  std::vector<bool>& flags = vip ? data->rewardPass_vip : data->rewardPass_free;
  // A shorter stored list is widened to all tiers; the flags already set stay and the new ones are
  // false.
  if (flags.size() <= static_cast<std::size_t>(tier)) flags.resize(static_cast<std::size_t>(kLastPassTier) + 1);
  // Marked before any grant, so a write made during a grant would already hold the claim.
  flags[static_cast<std::size_t>(tier)] = true;
  PassClaim claim;
  claim.claimed = true;
  if (vip && tier == 0) {
    data->maxLive = kPassMaxLive;
    data->life += kPassExtraLives;
    if (GameManager* central = GameManager::instance.get()) central->UpdateToBattleFrame();
    Save();
    return claim;
  }
  const PassData& row = passDatas[static_cast<std::size_t>(tier)];
  claim.rewards = vip ? row.rewardPassDatas_vip : row.rewardPassDatas_free;
  for (const RewardPassData& reward : claim.rewards) {
    // A spin is not granted here: the caller learns of it through opensSpin and opens the wheel.
    if (reward.RewardPass == RewardPass::spin) {
      claim.opensSpin = true;
      Analytics().masterpass(std::to_string(tier), std::to_string(reward.value), vip ? "sspin" : "spin", !vip);
      continue;
    }
    const auto item = AsBonusItem(reward);
    // A skin or x2Reward stays in the returned list but is neither granted nor reported.
    if (!item) continue;
    GrantReward(*item, kPlace);
    if (reward.RewardPass == RewardPass::gold) claim.gold += reward.value;
    if (IsCardPack(reward.RewardPass)) {
      if (CollectionManager* collection = CollectionManager::ins.get())
        collection->QueuePack(CardPackKind(*item));
    }
    Analytics().masterpass(std::to_string(tier), std::to_string(reward.value), std::string(CashLabel(reward.RewardPass)),
                           !vip);
  }
  Save();
  return claim;
}

std::int32_t MasterPassManager::AddWoods(std::int32_t woods) {
  SaveData* data = DataManager::LiveData();
  if (!data || woods <= 0) return 0;
  data->woodsPass += woods;
  const std::int32_t passed = AdvanceTiers(*data, passDatas);
  Save();
  return passed;
}

// Keeps the stored month current, so that CheckSeasonEnd finds no old season to end once the pass
// shows. The change is not saved here.
void MasterPassManager::FollowSeasonWhileLocked() {
  SaveData* data = DataManager::LiveData();
  if (!data || !TrustedNow(timeNow)) return;
  data->currentYearPass = timeNow.year();
  data->currentMonthPass = timeNow.month();
}

bool MasterPassManager::CheckSeasonEnd() {
  SaveData* data = DataManager::LiveData();
  if (!data || !TrustedNow(timeNow)) return false;
  // A record without a month or year takes the current one and is not marked as ended, since there
  // was no season to pay.
  const bool noSeason = data->currentYearPass <= 0 || data->currentMonthPass <= 0;
  if (noSeason || IsNewSeason(*data, timeNow)) {
    data->currentYearPass = timeNow.year();
    data->currentMonthPass = timeNow.month();
    // The end is marked in the store at once: it is paid at the next visit if the app stops first.
    if (!noSeason) data->waitingEndPass = true;
    Save();
  }
  // Also true for an end marked in an earlier run and not yet paid, even when the month has not
  // changed since.
  return data->waitingEndPass;
}

// All payments come before ResetPasss, because it clears the level, the woods, the purchase and
// the claim flags that they are worked out from.
PassSeasonEnd MasterPassManager::PaySeasonEnd() {
  SaveData* data = DataManager::LiveData();
  if (!data || !data->waitingEndPass) return {};
  PassSeasonEnd paid;
  paid.ended = true;
  if (data->boughtMasterPass && !data->getBankEnd && data->levelPass == kLastPassTier && data->woodsPass > 0) {
    data->getBankEnd = true;
    paid.bank = BankGold(*data);
    if (paid.bank > 0) GrantReward({RewardType::COIN, paid.bank}, kBankPlace);
  }
  if (!data->getUnclaimed) {
    data->getUnclaimed = true;
    data->waitingEndPass = false;
    // Only tiers already reached are paid, and the other two bounds keep the index inside the
    // table: level 12 covers tiers 0 to 12.
    const std::int32_t last = std::min({data->levelPass, kLastPassTier, static_cast<std::int32_t>(passDatas.size()) - 1});
    // Sums by kind so that each kind is granted once: live rewards of 1800 and 3600 seconds become
    // one grant of 5400, or 90 minutes. Card packs are left out of the sums.
    auto gather = [&paid](const std::vector<RewardPassData>& list) {
      for (const RewardPassData& reward : list)
        if (AsBonusItem(reward) || reward.RewardPass == RewardPass::skin)
          if (!IsCardPack(reward.RewardPass)) paid.unclaimed[static_cast<std::size_t>(reward.RewardPass)] += reward.value;
    };
    for (std::int32_t tier = 0; tier <= last; ++tier) {
      const PassData& row = passDatas[static_cast<std::size_t>(tier)];
      const auto t = static_cast<std::size_t>(tier);
      // A tier beyond the end of a stored flag list counts as unclaimed.
      if (t >= data->rewardPass_free.size() || !data->rewardPass_free[t]) gather(row.rewardPassDatas_free);
      if (data->boughtMasterPass && (t >= data->rewardPass_vip.size() || !data->rewardPass_vip[t]))
        gather(row.rewardPassDatas_vip);
    }
    for (std::int32_t kind = 0; kind < kRewardPassKinds; ++kind)
      if (const std::int32_t amount = paid.unclaimed[static_cast<std::size_t>(kind)]; amount > 0)
        Grant(static_cast<RewardPass>(kind), amount, kPlace);
  }
  // The reset saves: the payments, their flags and the new season reach the store together.
  ResetPasss();
  return paid;
}

}  // namespace game
