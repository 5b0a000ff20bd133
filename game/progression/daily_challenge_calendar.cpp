/*
 * Computes the challenge month's layout, its completed-day count and its progress rewards from the
 * dates, targets and save data passed in. The save's day flags cover a single month, so
 * ResetChallengeMonth has to run before ChallengeCountWin for the count to belong to the current
 * month. That count then feeds the target and bar functions. Only the reset writes to the save
 * data, and storing it is left to the caller.
 */
#include "game/progression/daily_challenge_calendar.h"

#include <algorithm>

#include "game/core/save_data.h"

namespace game {
namespace {

constexpr std::int32_t kOriginYear = 2023;
constexpr std::int32_t kOriginMonth = 3;

// Overwrites in place, so the lists keep their lengths and day indices stay valid.
void ClearAll(std::vector<bool>& flags) { std::fill(flags.begin(), flags.end(), false); }

struct ProgressRewardRow {
  std::int32_t gold;
  std::int32_t hammers, unscrews, keys;
  std::int32_t livesMinutes;
};

// Columns follow the struct: the last row is 350 gold, one hammer, one unscrew, one key and 240
// minutes of lives.
constexpr ProgressRewardRow kProgressRewards[kChallengeProgressRewards] = {
    {75, 0, 0, 0, 0},   {150, 0, 0, 0, 0},   {200, 1, 0, 0, 30},
    {300, 1, 1, 0, 60}, {350, 1, 1, 1, 240},
};

}  // namespace

std::int32_t ChallengeMonthNumber(engine::DateTime date) {
  // April 2024 gives 1 x 12 + 4 - 3 = 13.
  return (date.year() - kOriginYear) * 12 + date.month() - kOriginMonth;
}

bool ResetChallengeMonth(SaveData& data, engine::DateTime today) {
  const std::int32_t month = ChallengeMonthNumber(today);
  if (data.monthCount >= month) return false;
  data.monthCount = month;
  ClearAll(data.allDailyChallengeRewardStatus);
  ClearAll(data.allDailyChallengeStatus);
  ClearAll(data.allDailyChallengeUnlockStatus);
  return true;
}

std::int32_t GetStartDayInMonth(engine::DateTime date) {
  return static_cast<std::int32_t>(engine::DateTime::FromCivil(date.year(), date.month(), 1).dayOfWeek());
}

std::int32_t GetNumDayInMonth(engine::DateTime date) {
  const bool december = date.month() == 12;
  const engine::DateTime next =
      engine::DateTime::FromCivil(december ? date.year() + 1 : date.year(), december ? 1 : date.month() + 1, 1);
  // Stepping back a day from the next month's first gets leap years right: 2024-03-01 less one day
  // is 29 February.
  return next.AddDays(-1).day();
}

CalendarCell CalendarCellOf(std::int32_t index, engine::DateTime today) {
  const std::int32_t start = GetStartDayInMonth(today);
  // In a 30-day month starting on a Wednesday, start is 3 and cells 3 to 32 are shown.
  if (index < start || index >= start + GetNumDayInMonth(today)) return CalendarCell::Hidden;
  const std::int32_t todayIndex = start + today.day() - 1;
  if (index == todayIndex) return CalendarCell::Today;
  return index < todayIndex ? CalendarCell::Earlier : CalendarCell::Later;
}

std::int32_t CalendarDayOf(std::int32_t index, engine::DateTime today) {
  return index - GetStartDayInMonth(today) + 1;
}

std::string ChallengeDateKey(std::int32_t year, std::int32_t month, std::int32_t day) {
  return std::to_string(year) + std::to_string(month) + std::to_string(day);
}

std::int32_t ChallengeCountWin(const SaveData& data) {
  return static_cast<std::int32_t>(
      std::count(data.allDailyChallengeStatus.begin(), data.allDailyChallengeStatus.end(), true));
}

std::int32_t ChallengePassCount(std::int32_t countWin, const std::vector<std::int32_t>& targets) {
  return static_cast<std::int32_t>(
      std::count_if(targets.begin(), targets.end(), [countWin](std::int32_t t) { return countWin >= t; }));
}

std::int32_t ChallengeTargetIndex(std::int32_t countWin, const std::vector<std::int32_t>& targets) {
  // Only an exact hit counts: with targets 3 and 7, a count of 5 gives -1.
  const auto it = std::find(targets.begin(), targets.end(), countWin);
  return it == targets.end() ? -1 : static_cast<std::int32_t>(it - targets.begin());
}

float TakePercentOnProgress(std::int32_t countWin, const std::vector<std::int32_t>& targets) {
  // The targets must ascend, because k is used as the index of the next one to reach. With targets
  // 3 and 7 and 5 wins, k is 1 and the share is 0.2 + 0.2 x 2 / 4 = 0.3, a width of about 226.
  const std::int32_t k = ChallengePassCount(countWin, targets);
  const auto size = static_cast<std::int32_t>(targets.size());
  float share = 1;
  // This test comes first because it also catches an empty list, which keeps the indexing below in
  // bounds.
  if (k >= size || k > kChallengeProgressRewards - 1) share = 1;
  else if (k == 0) share = targets[0] > 0 ? 0.2f * static_cast<float>(countWin) / static_cast<float>(targets[0]) : 0;
  else
    share = 0.2f * static_cast<float>(k) + 0.2f * static_cast<float>(countWin - targets[k - 1]) /
                                                 static_cast<float>(targets[k] - targets[k - 1]);
  return std::clamp(share, 0.f, 1.f) * kChallengeBarWidth;
}

std::vector<BonusItems> ChallengeProgressReward(std::int32_t index) {
  // An index outside the table, such as the -1 of ChallengeTargetIndex, pays nothing.
  if (index < 0 || index >= kChallengeProgressRewards) return {};
  const ProgressRewardRow& row = kProgressRewards[index];
  std::vector<BonusItems> rewards{{RewardType::COIN, row.gold, 0}};
  if (row.hammers > 0) rewards.push_back({RewardType::HAMMER, row.hammers, 0});
  if (row.unscrews > 0) rewards.push_back({RewardType::UNSCREW, row.unscrews, 0});
  if (row.keys > 0) rewards.push_back({RewardType::KEY, row.keys, 0});
  if (row.livesMinutes > 0) rewards.push_back({RewardType::LIVE, row.livesMinutes, 0});
  return rewards;
}

}  // namespace game
