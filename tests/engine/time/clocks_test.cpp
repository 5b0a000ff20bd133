#include <gtest/gtest.h>

#include "engine/time/clocks.h"

namespace {

using engine::LocalDateTime;

struct CivilCase {
  std::int64_t unixMillis;
  LocalDateTime expected;
};

class CivilDates : public ::testing::TestWithParam<CivilCase> {};

TEST_P(CivilDates, BreakDownAndBackAgain) {
  const auto& c = GetParam();
  const LocalDateTime t = engine::civil::FromUnixMillis(c.unixMillis);
  EXPECT_EQ(t.year, c.expected.year);
  EXPECT_EQ(t.month, c.expected.month);
  EXPECT_EQ(t.day, c.expected.day);
  EXPECT_EQ(t.hour, c.expected.hour);
  EXPECT_EQ(t.minute, c.expected.minute);
  EXPECT_EQ(t.second, c.expected.second);
  EXPECT_EQ(t.millisecond, c.expected.millisecond);
  EXPECT_EQ(t.dayOfWeek, c.expected.dayOfWeek);
  EXPECT_EQ(t.dayOfYear, c.expected.dayOfYear);
  EXPECT_EQ(engine::civil::ToUnixMillis(t), c.unixMillis);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CivilDates,
    ::testing::Values(CivilCase{0, {1970, 1, 1, 0, 0, 0, 0, 4, 1}},
                      CivilCase{1677628800000, {2023, 3, 1, 0, 0, 0, 0, 3, 60}},      // a day-number origin
                      CivilCase{1577836800000, {2020, 1, 1, 0, 0, 0, 0, 3, 1}},       // the other origin
                      CivilCase{1709208000000, {2024, 2, 29, 12, 0, 0, 0, 4, 60}},    // leap day
                      CivilCase{-2209161600000, {1899, 12, 30, 0, 0, 0, 0, 6, 364}},  // serial-date origin
                      CivilCase{1798761599000, {2026, 12, 31, 23, 59, 59, 0, 4, 365}},
                      CivilCase{-1, {1969, 12, 31, 23, 59, 59, 999, 3, 365}}));  // before 1970 days round down

TEST(WallClock, LocalTimeAppliesTheOffset) {
  engine::ManualWallClock clock(1677628800000, -5 * 3600);  // 2023-03-01 00:00 UTC, UTC-5
  const auto local = clock.LocalNow();
  EXPECT_EQ(local.day, 28);
  EXPECT_EQ(local.month, 2);
  EXPECT_EQ(local.hour, 19);
  EXPECT_EQ(clock.UtcNow().day, 1);
}

TEST(WallClock, SmallAdvancesAddUp) {
  engine::ManualWallClock clock(0);
  for (int i = 0; i < 600; ++i) clock.Advance(1.0 / 60.0);
  EXPECT_EQ(clock.NowUnixMillis(), 10000);
}

// The wall clock a dated run starts from: its reading follows the frame clock from where that clock stood.
TEST(FrameFedWallClock, StartsAtItsInstantAndMovesOnlyWithTheFrames) {
  engine::SteppedFrameClock frames;
  frames.Advance(123.25);  // the frame clock need not be at zero when the date is set
  const engine::FrameFedWallClock clock(frames, 1780308000000, 2 * 3600);  // 2026-06-01 10:00 UTC
  struct Step {
    int frames;  // of 1/60 s, taken before the reading
    std::int64_t unixMillis;
    int localHour, localMinute, localSecond;
  };
  const Step steps[] = {
      {0, 1780308000000, 12, 0, 0},        // the zone given: two hours ahead of UTC
      {60, 1780308001000, 12, 0, 1},       // a second of frames is a second of date
      {36000, 1780308601000, 12, 10, 1},   // ten minutes more, no drift from many small steps
      {0, 1780308601000, 12, 10, 1},       // no frames, no time: however long the machine took
  };
  for (const Step& s : steps) {
    for (int i = 0; i < s.frames; ++i) frames.Advance(1.0 / 60.0);
    SCOPED_TRACE(s.unixMillis);
    EXPECT_EQ(clock.NowUnixMillis(), s.unixMillis);
    const LocalDateTime local = clock.LocalNow();
    EXPECT_EQ(local.hour, s.localHour);
    EXPECT_EQ(local.minute, s.localMinute);
    EXPECT_EQ(local.second, s.localSecond);
    EXPECT_EQ(local.dayOfWeek, 1) << "2026-06-01 is a Monday";
  }
}

}  // namespace
