/*
 * Works out the pass's state from the last tier passed (levelPass), the woods held since then
 * (woodsPass) and the two lists of claim flags. Only AdvanceTiers writes to the record; the other
 * functions read it. RequirementAfter gives the price of the next tier to the reach test, the
 * advance and the progress bar, so all three agree. A tier matched exactly is reached before it is
 * passed, which is why the claim test and the home badge look one tier beyond levelPass.
 */
#include "game/progression/pass/pass_rules.h"

#include <algorithm>

#include "game/core/save_data.h"

namespace game {
namespace {

// One gain passes its first tier and at most this many more.
constexpr int kFurtherTiersPerGain = 25;

// A tier beyond the end of the list reads as unclaimed, so the saved flags may be shorter than the
// table.
bool Claimed(const std::vector<bool>& flags, std::int32_t tier) {
  return tier >= 0 && static_cast<std::size_t>(tier) < flags.size() && flags[static_cast<std::size_t>(tier)];
}

// Counts reward lists, not single rewards: a tier gives 0, 1 or 2. It does not test that the tier
// is reached; callers pass only tiers that are.
std::int32_t UnclaimedAt(const SaveData& data, std::int32_t tier) {
  std::int32_t n = Claimed(data.rewardPass_free, tier) ? 0 : 1;
  if (data.boughtMasterPass && !Claimed(data.rewardPass_vip, tier)) ++n;
  return n;
}

/// Months counted from year 0, so that a later month is always a larger number.
std::int64_t MonthNumber(std::int32_t year, std::int32_t month) { return std::int64_t{year} * 12 + month - 1; }

}  // namespace

// An entry holds the cost of getting to its own tier, so the price after tier 4 is read from entry
// 5.
std::int32_t RequirementAfter(const PassTable& table, std::int32_t tier) {
  if (tier >= kLastPassTier || tier + 1 >= static_cast<std::int32_t>(table.size())) return kLastTierRound;
  return table[static_cast<std::size_t>(tier + 1)].woodRequied;
}

bool IsTierReached(const SaveData& data, const PassTable& table, std::int32_t tier) {
  if (tier <= data.levelPass) return tier >= 0;
  return tier == data.levelPass + 1 && tier <= kLastPassTier && data.woodsPass == RequirementAfter(table, data.levelPass);
}

bool CanClaim(const SaveData& data, const PassTable& table, std::int32_t tier, bool vip) {
  if (!IsTierReached(data, table, tier)) return false;
  if (vip) return data.boughtMasterPass && !Claimed(data.rewardPass_vip, tier);
  return !Claimed(data.rewardPass_free, tier);
}

std::int32_t AdvanceTiers(SaveData& data, const PassTable& table) {
  const std::int32_t first = RequirementAfter(table, data.levelPass);
  if (data.woodsPass < first || data.levelPass >= kLastPassTier) return 0;
  ++data.levelPass;
  data.woodsPass -= first;
  std::int32_t passed = 1;
  // With 100 woods and next requirements of 30, 40 and 30, the first pass leaves 70, the second
  // leaves 30, and the loop stops on the exact match: 2 tiers passed, 30 woods kept.
  for (int i = 0; i < kFurtherTiersPerGain && data.levelPass < kLastPassTier; ++i) {
    const std::int32_t next = RequirementAfter(table, data.levelPass);
    // An exact match stays reached but not passed: the next gain passes it first.
    if (data.woodsPass <= next) break;
    data.woodsPass -= next;
    ++data.levelPass;
    ++passed;
  }
  return passed;
}

std::int32_t ClaimableUpTo(const SaveData& data, std::int32_t last) {
  std::int32_t n = 0;
  for (std::int32_t tier = 0; tier <= std::min(last, kLastPassTier); ++tier) n += UnclaimedAt(data, tier);
  return n;
}

std::int32_t ClaimableUpToLevel(const SaveData& data) { return ClaimableUpTo(data, data.levelPass); }

std::int32_t ClaimableCount(const SaveData& data, const PassTable& table) {
  std::int32_t n = ClaimableUpToLevel(data);
  if (data.levelPass < kLastPassTier && IsTierReached(data, table, data.levelPass + 1))
    n += UnclaimedAt(data, data.levelPass + 1);
  return n;
}

std::int32_t BankGold(const SaveData& data) {
  if (data.levelPass < kLastPassTier) return 0;
  // Integer division drops the unfinished step: 1499 woods pay 2 steps, 200 gold. The cap is met
  // at 22500 woods.
  return std::min(data.woodsPass / kBankWoodStep, kBankMaxSteps) * kBankGoldStep;
}

float TierProgress(const SaveData& data, const PassTable& table) {
  if (data.levelPass >= kLastPassTier)
    return static_cast<float>(data.woodsPass % kLastTierRound) / static_cast<float>(kLastTierRound);
  const std::int32_t need = RequirementAfter(table, data.levelPass);
  return need > 0 ? std::clamp(static_cast<float>(data.woodsPass) / static_cast<float>(need), 0.f, 1.f) : 0.f;
}

std::int32_t SeasonSecondsLeft(engine::DateTime now) {
  const engine::DateTime next = now.month() == 12 ? engine::DateTime::FromCivil(now.year() + 1, 1, 1)
                                                  : engine::DateTime::FromCivil(now.year(), now.month() + 1, 1);
  return static_cast<std::int32_t>((next - now).TotalSeconds());
}

// December 2024 counts as 24299 and January 2025 as 24300, so a change of year is one ordinary
// step.
bool IsNewSeason(const SaveData& data, engine::DateTime now) {
  if (data.currentYearPass <= 0 || data.currentMonthPass <= 0) return false;
  // Whole months compared: a stored month later than now (a clock once set ahead) never ends a season.
  return MonthNumber(now.year(), now.month()) > MonthNumber(data.currentYearPass, data.currentMonthPass);
}

}  // namespace game
