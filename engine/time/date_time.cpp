/*
 * Converts date-times between wall time, Unix milliseconds, OLE day numbers and text. DateTime
 * holds a wall time without a zone; LocalFromInstant shifts an instant by the offset the clock
 * gives for it. The two text parsers step through their input with Cursor, check the fields with
 * ValidCivil and build the instant with InstantOf. Bad or leftover text gives an empty optional,
 * not a partial result.
 */
#include "engine/time/date_time.h"

#include <array>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

using namespace std::chrono;

// 1899-12-30, the OLE Automation origin.
constexpr local_days kOleOrigin{1899y / December / 30};

bool ValidCivil(int y, int mo, int d, int h, int mi, int s) {
  if (mo < 1 || mo > 12 || d < 1 || d > 31) return false;
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return false;
  // The range checks come first so that the conversions to unsigned get small positive values;
  // ok() then refuses days the month lacks, such as 2023-02-29. Second 60 is let through for leap
  // seconds and counts as the start of the next minute.
  return year_month_day{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}}.ok();
}

// A tiny cursor over ASCII text for the two wire formats.
struct Cursor {
  std::string_view s;
  std::size_t i = 0;

  bool Done() const { return i >= s.size(); }
  // Gives '\0' at the end, so callers can compare the next character without a bounds check of
  // their own.
  char Peek() const { return Done() ? '\0' : s[i]; }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++i;
    return true;
  }
  void SkipSpaces() {
    while (!Done() && s[i] == ' ') ++i;
  }
  // Reads exactly this many digits. On failure neither the position nor out changes, so a caller
  // can retry with another count.
  bool Number(int digits, int& out) {
    if (i + static_cast<std::size_t>(digits) > s.size()) return false;
    int v = 0;
    for (int k = 0; k < digits; ++k) {
      const char c = s[i + static_cast<std::size_t>(k)];
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      v = v * 10 + (c - '0');
    }
    i += static_cast<std::size_t>(digits);
    out = v;
    return true;
  }
  // The result may be empty, which callers that need a word reject by comparing it with the names
  // they accept.
  std::string_view Word() {
    const std::size_t start = i;
    while (!Done() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(start, i - start);
  }
};

std::int64_t InstantOf(int y, int mo, int d, int h, int mi, int s, int ms, int offsetSeconds) {
  const std::int64_t local = civil::ToUnixMillis({y, mo, d, h, mi, s, ms, 0, 0});
  // Local time is ahead of UTC for a positive offset, hence the subtraction: 10:00 with offset
  // 7200 is 08:00 UTC.
  return (milliseconds{local} - seconds{offsetSeconds}).count();
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return DateTime(Wall{milliseconds{civil::ToUnixMillis({year, month, day, hour, minute, second, millisecond, 0, 0})}});
}

DateTime DateTime::Now(const WallClock& clock) { return LocalFromInstant(clock.NowUnixMillis(), clock); }

DateTime DateTime::UtcNow(const WallClock& clock) { return DateTime(Wall{milliseconds{clock.NowUnixMillis()}}); }

DateTime DateTime::LocalFromInstant(std::int64_t unixMillis, const WallClock& clock) {
  // The opposite of InstantOf: the offset is added, so 08:00 UTC at 7200 seconds shows as 10:00.
  return DateTime(Wall{milliseconds{unixMillis} + seconds{clock.UtcOffsetSeconds(unixMillis)}});
}

DateTime DateTime::FromOADate(double oaDate) {
  // The integer part counts days from the origin; the fraction is the time of day,
  // also for negative dates (so -1.25 is 1899-12-29 06:00).
  const double whole = std::trunc(oaDate);
  // Rounds to the nearest millisecond, as a double may fall just short of the time meant. For 2.5
  // this is 12 hours, giving 1900-01-01 12:00.
  const auto timeOfDay = round<milliseconds>(duration<double, days::period>{std::fabs(oaDate - whole)});
  return DateTime(kOleOrigin + days{static_cast<days::rep>(whole)} + timeOfDay);
}

double DateTime::ToOADate() const {
  // Rounds down to the midnight that starts the day, also before the origin: 1899-12-29 06:00
  // gives -1 whole day and a fraction of 0.25, so the result is -1.25.
  const local_days midnight = floor<days>(wall_);
  const double wholeDays = static_cast<double>((midnight - kOleOrigin).count());
  const double fraction = duration<double, days::period>(wall_ - midnight).count();
  // Before the origin the fraction still counts forward within the day.
  return wholeDays >= 0 ? wholeDays + fraction : wholeDays - fraction;
}

DateTime DateTime::Date() const { return DateTime(floor<days>(wall_)); }

std::string DateTime::ToString() const {
  const LocalDateTime f = Fields();
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", f.year, f.month, f.day, f.hour, f.minute, f.second);
}

// Accepts the form "Mon, 01 Jun 2026 10:00:00 GMT"; the weekday is not checked against the date.
std::optional<std::int64_t> ParseHttpDate(std::string_view text) {
  static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  Cursor c{text};
  c.SkipSpaces();
  c.Word();  // the weekday name carries nothing the date does not
  if (!c.Eat(',')) return std::nullopt;
  c.SkipSpaces();
  int d = 0, y = 0, h = 0, mi = 0, s = 0;
  // Two digits are tried first; for "1 Jun" that fails at the space without moving, and one digit
  // is read.
  if (!c.Number(2, d) && !c.Number(1, d)) return std::nullopt;
  c.SkipSpaces();
  const std::string_view mon = c.Word();
  int mo = 0;
  for (std::size_t k = 0; k < kMonths.size(); ++k)
    if (mon == kMonths[k]) mo = static_cast<int>(k) + 1;
  if (mo == 0) return std::nullopt;
  c.SkipSpaces();
  if (!c.Number(4, y)) return std::nullopt;
  c.SkipSpaces();
  if (!c.Number(2, h) || !c.Eat(':') || !c.Number(2, mi) || !c.Eat(':') || !c.Number(2, s)) return std::nullopt;
  c.SkipSpaces();
  const std::string_view zone = c.Word();
  // Only these zone names pass, which is why the offset given to InstantOf is 0.
  if (zone != "GMT" && zone != "UTC") return std::nullopt;
  c.SkipSpaces();
  if (!c.Done() || !ValidCivil(y, mo, d, h, mi, s)) return std::nullopt;
  return InstantOf(y, mo, d, h, mi, s, 0, 0);
}

std::optional<std::int64_t> ParseIso8601(std::string_view text) {
  const auto zoned = ParseIso8601Zoned(text);
  return zoned ? std::optional(zoned->unixMillis) : std::nullopt;
}

std::optional<ZonedInstant> ParseIso8601Zoned(std::string_view text) {
  Cursor c{text};
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  if (!c.Number(4, y) || !c.Eat('-') || !c.Number(2, mo) || !c.Eat('-') || !c.Number(2, d)) return std::nullopt;
  if (!c.Eat('T') && !c.Eat(' ')) return std::nullopt;
  if (!c.Number(2, h) || !c.Eat(':') || !c.Number(2, mi) || !c.Eat(':') || !c.Number(2, s)) return std::nullopt;
  if (c.Eat('.')) {
    // Keep milliseconds; further digits (the service sends microseconds) are dropped.
    int digits = 0;
    while (std::isdigit(static_cast<unsigned char>(c.Peek()))) {
      // Digits past the third are still stepped over, so the zone can be read next: ".123456"
      // keeps 123.
      if (digits < 3) ms = ms * 10 + (c.Peek() - '0');
      ++digits;
      ++c.i;
    }
    if (digits == 0) return std::nullopt;
    // Pads short fractions to milliseconds, so ".5" becomes 500 and not 5.
    for (; digits < 3; ++digits) ms *= 10;
  }
  int offset = 0;
  if (c.Eat('Z')) {
    offset = 0;
  } else {
    const char sign = c.Peek();
    if (sign != '+' && sign != '-') return std::nullopt;
    ++c.i;
    int oh = 0, om = 0;
    if (!c.Number(2, oh)) return std::nullopt;
    // The colon is optional: "+02:00" and "+0200" both give 7200.
    c.Eat(':');
    if (!c.Number(2, om) || oh > 23 || om > 59) return std::nullopt;
    // The sign covers hours and minutes together, so "-03:30" is -12600.
    offset = (sign == '-' ? -1 : 1) * (oh * 3600 + om * 60);
  }
  if (!c.Done() || !ValidCivil(y, mo, d, h, mi, s)) return std::nullopt;
  // The offset is returned beside the instant because the instant alone no longer tells which
  // local time was written.
  return ZonedInstant{InstantOf(y, mo, d, h, mi, s, ms, offset), offset};
}

}  // namespace engine
