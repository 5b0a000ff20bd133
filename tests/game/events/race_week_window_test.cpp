// The races' weekly window: open from 00:00:01 of the first day to 23:59:59
// of the last, also over the week's turn; outside it the value is negative.

#include "game/events/race_week_window.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::DateTime;

// 2026-01-17 is a Saturday.
const DateTime kSaturdayNoon = DateTime::FromCivil(2026, 1, 17, 12);

struct WindowCase {
  const char* name;
  DateTime now;
  std::int32_t startDay;
  std::int32_t endDay;
  double seconds;
};

class RaceWeekWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(RaceWeekWindow, GivesTheTimeToTheCloseOrANegativeValue) {
  const WindowCase& c = GetParam();
  EXPECT_DOUBLE_EQ(RaceRemainTime(c.now, c.startDay, c.endDay).TotalSeconds(), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RaceWeekWindow,
    ::testing::Values(
        WindowCase{"FridayToSundayOnSaturdayNoon", kSaturdayNoon, 5, 0, 36 * 3600 - 1},
        // Monday 12:00: the window closed on Sunday 23:59:59.
        WindowCase{"FridayToSundayOnMonday", DateTime::FromCivil(2026, 1, 19, 12), 5, 0, -(12 * 3600 + 1)},
        WindowCase{"FridayToTuesdayOnMonday", DateTime::FromCivil(2026, 1, 19, 12), 5, 2, 36 * 3600 - 1},
        WindowCase{"FridayToTuesdayOnWednesday", DateTime::FromCivil(2026, 1, 21, 12), 5, 2, -(12 * 3600 + 1)},
        // Sunday 12:00: the window opens on Monday 00:00:01.
        WindowCase{"MondayToThursdayOnSunday", DateTime::FromCivil(2026, 1, 18, 12), 1, 4, -(12 * 3600 + 1)},
        WindowCase{"TheLastSecond", DateTime::FromCivil(2026, 1, 18, 23, 59, 59), 5, 0, 0},
        WindowCase{"TheFirstSecond", DateTime::FromCivil(2026, 1, 16, 0, 0, 1), 5, 0, 3 * 86400 - 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RaceWeekWindow, RemoteDaysOutsideTheWeekKeepTheLocalDay) {
  EXPECT_EQ(CheckedWeekDay(6, 5), 6);
  EXPECT_EQ(CheckedWeekDay(0, 5), 0);
  EXPECT_EQ(CheckedWeekDay(7, 5), 5);
  EXPECT_EQ(CheckedWeekDay(-1, 5), 5);
}

}  // namespace
}  // namespace game
