#pragma once
// The daily challenge's month calendar as rules: the month number and its
// reset, which cell of the 6 x 7 grid is which day, the date key of a played
// day, the completed-day count and its five progress rewards, and the
// progress bar's share. The popup draws what these say.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/date_time.h"
#include "game/progression/bonus_items.h"

namespace game {

struct SaveData;

inline constexpr std::int32_t kCalendarColumns = 7;
inline constexpr std::int32_t kCalendarCells = 42;
inline constexpr std::int32_t kChallengeProgressRewards = 5;
/// The progress bar's full width in the design's units.
inline constexpr float kChallengeBarWidth = 753;

/// Months since the origin date 2023-03: (year - 2023) x 12 + month - 3.
std::int32_t ChallengeMonthNumber(engine::DateTime date);

/// The first opening in a later month clears the month's completed days, paid days and claimed rewards; true when
/// it did. A month number at or below the saved one (a clock set back) clears nothing.
bool ResetChallengeMonth(SaveData& data, engine::DateTime today);

/// Day of the week of the first of `date`'s month, Sunday 0 to Saturday 6.
std::int32_t GetStartDayInMonth(engine::DateTime date);
/// Days of `date`'s month.
std::int32_t GetNumDayInMonth(engine::DateTime date);

enum class CalendarCell { Hidden, Earlier, Today, Later };

/// What cell `index` of `today`'s month is.
CalendarCell CalendarCellOf(std::int32_t index, engine::DateTime today);
/// The day of the month cell `index` shows (meaningful when not hidden).
std::int32_t CalendarDayOf(std::int32_t index, engine::DateTime today);

/// The date key: the year's, the month's and the day's decimal digits, without separators or leading zeros.
std::string ChallengeDateKey(std::int32_t year, std::int32_t month, std::int32_t day);

/// Days completed this month.
std::int32_t ChallengeCountWin(const SaveData& data);
/// Targets reached by `countWin`.
std::int32_t ChallengePassCount(std::int32_t countWin, const std::vector<std::int32_t>& targets);
/// The position of `countWin` among the targets, or -1.
std::int32_t ChallengeTargetIndex(std::int32_t countWin, const std::vector<std::int32_t>& targets);
/// The bar's width for `countWin`: each reward owns a fifth of it whatever its target.
float TakePercentOnProgress(std::int32_t countWin, const std::vector<std::int32_t>& targets);

/// Progress reward `index` (0 to 4): gold, one each of its boosters, and unlimited lives in minutes.
std::vector<BonusItems> ChallengeProgressReward(std::int32_t index);

}  // namespace game
