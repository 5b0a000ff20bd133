/*
 * Checks date arithmetic, conversion to and from OLE Automation dates, and the parsing of HTTP and
 * ISO 8601 date text. Civil dates are built from their parts and compared with one another or with
 * a clock set to a fixed instant. The parsers are driven by tables that pair a text with the
 * expected Unix milliseconds, or with no value where the text must be refused.
 */
#include <gtest/gtest.h>

#include "engine/time/date_time.h"

namespace {

using engine::DateTime;

// The first difference is one second short of two days and counts as 1. In the last check 5.9 s
// becomes 5 through the cast.
TEST(DateTime, DayAndSecondNumbersTruncateTowardZero) {
  const DateTime origin = DateTime::FromCivil(2023, 3, 1);
  EXPECT_EQ((DateTime::FromCivil(2023, 3, 2, 23, 59, 59) - origin).Days(), 1);
  EXPECT_EQ((DateTime::FromCivil(2023, 2, 28, 12) - origin).Days(), 0) << "half a day before is day 0, not -1";
  EXPECT_EQ(static_cast<int>((DateTime::FromCivil(2020, 1, 1, 0, 0, 5, 900) - DateTime::FromCivil(2020, 1, 1))
                                 .TotalSeconds()),
            5);
}

TEST(DateTime, OleAutomationDatesRoundTrip) {
  struct Case {
    DateTime date;
    double oa;
  };
  // The whole part counts days from 1899-12-30 and the fraction is the time of day. So 1900-01-01
  // 06:00 is 2.25, and 1899-12-29 06:00 is -1 with 0.25 added to its size, -1.25 and not -0.75.
  const Case cases[] = {
      {DateTime::FromCivil(1899, 12, 30), 0.0},
      {DateTime::FromCivil(1900, 1, 1, 6), 2.25},
      {DateTime::FromCivil(2023, 3, 1, 12), 44986.5},
      {DateTime::FromCivil(1899, 12, 29, 6), -1.25},  // before the origin the fraction still counts forward
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(c.date.ToOADate(), c.oa) << c.date.ToString();
    EXPECT_EQ(DateTime::FromOADate(c.oa), c.date) << c.oa;
  }
}

TEST(DateTime, WallReadingsFollowTheClockOffset) {
  engine::ManualWallClock clock(1677628800000, 7 * 3600);  // 2023-03-01 00:00 UTC, UTC+7
  EXPECT_EQ(DateTime::Now(clock), DateTime::FromCivil(2023, 3, 1, 7));
  EXPECT_EQ(DateTime::UtcNow(clock), DateTime::FromCivil(2023, 3, 1));
  EXPECT_EQ(DateTime::FromCivil(2023, 3, 1, 7, 30).Date(), DateTime::FromCivil(2023, 3, 1));
  // This time is six hours before the Unix epoch, so cutting the day off toward zero would land on
  // 1970-01-01. Date() has to round down.
  EXPECT_EQ(DateTime::FromCivil(1969, 12, 31, 18).Date(), DateTime::FromCivil(1969, 12, 31)) << "not the next midnight";
  EXPECT_EQ(DateTime::FromCivil(2024, 6, 2).dayOfWeek(), engine::DayOfWeek::Sunday);
}

// A parser's input and its result; nullopt means the text must be refused, not read as some nearby
// date.
struct WireCase {
  const char* text;
  std::optional<std::int64_t> instant;
};

class HttpDates : public ::testing::TestWithParam<WireCase> {};
TEST_P(HttpDates, Parse) { EXPECT_EQ(engine::ParseHttpDate(GetParam().text), GetParam().instant); }
// A day of one digit is accepted. An unknown month, a day the month lacks, another zone, hour 25
// and trailing text are each refused.
INSTANTIATE_TEST_SUITE_P(Table, HttpDates,
                         ::testing::Values(WireCase{"Sun, 06 Nov 1994 08:49:37 GMT", 784111777000},
                                           WireCase{"Wed, 01 Mar 2023 00:00:00 GMT", 1677628800000},
                                           WireCase{"Wed, 1 Mar 2023 00:00:00 GMT", 1677628800000},
                                           WireCase{"", std::nullopt},
                                           WireCase{"Wed, 01 Foo 2023 00:00:00 GMT", std::nullopt},
                                           WireCase{"Wed, 31 Feb 2023 00:00:00 GMT", std::nullopt},
                                           WireCase{"Wed, 01 Mar 2023 00:00:00 PST", std::nullopt},
                                           WireCase{"Wed, 01 Mar 2023 25:00:00 GMT", std::nullopt},
                                           WireCase{"Wed, 01 Mar 2023 00:00:00 GMT trailing", std::nullopt}));

class IsoDates : public ::testing::TestWithParam<WireCase> {};
TEST_P(IsoDates, Parse) { EXPECT_EQ(engine::ParseIso8601(GetParam().text), GetParam().instant); }
// The first three rows name the same second: 07:00 at +07:00 and 19:00 the evening before at
// -05:00 are both midnight UTC. Digits past the millisecond are dropped, so .123456 adds 123. An
// offset must be written in full, so "+7" is refused.
INSTANTIATE_TEST_SUITE_P(Table, IsoDates,
                         ::testing::Values(WireCase{"2023-03-01T07:00:00+07:00", 1677628800000},
                                           WireCase{"2023-03-01T00:00:00Z", 1677628800000},
                                           WireCase{"2023-02-28T19:00:00.123456-05:00", 1677628800123},
                                           WireCase{"2024-02-29T12:00:00Z", 1709208000000},
                                           WireCase{"2023-02-29T12:00:00Z", std::nullopt},  // not a leap year
                                           WireCase{"2023-03-01T00:00:00", std::nullopt},  // no zone: ambiguous
                                           WireCase{"2023-13-01T00:00:00Z", std::nullopt},
                                           WireCase{"2023-03-01T00:00:00+7", std::nullopt},
                                           WireCase{"not a date", std::nullopt}));

// A start date written with a zone keeps that zone: the device is set to it.
TEST(IsoDates, TheZonedParseKeepsTheOffsetWritten) {
  struct Case {
    const char* text;
    std::int64_t instant;
    int offsetSeconds;
  };
  // The sign covers the minutes as well as the hours: -05:30 is -19800 s, and 18:30 plus 5:30
  // gives midnight UTC.
  for (const Case& c : {Case{"2023-03-01T00:00:00Z", 1677628800000, 0},
                        Case{"2023-03-01T07:00:00+07:00", 1677628800000, 7 * 3600},
                        Case{"2023-02-28T18:30:00-05:30", 1677628800000, -(5 * 3600 + 30 * 60)}}) {
    const auto zoned = engine::ParseIso8601Zoned(c.text);
    // An ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(zoned.has_value()) << c.text;
    EXPECT_EQ(zoned->unixMillis, c.instant) << c.text;
    EXPECT_EQ(zoned->utcOffsetSeconds, c.offsetSeconds) << c.text;
  }
  EXPECT_FALSE(engine::ParseIso8601Zoned("2023-03-01T00:00:00").has_value()) << "no zone";
}

}  // namespace
