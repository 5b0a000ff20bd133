#pragma once
// Civil date-time values for the game's calendars: day numbers, second
// numbers, week ends, OLE Automation dates, and the dates that come over the
// wire (HTTP "Date" headers, ISO 8601 with a zone offset).
//
// A DateTime is a wall-clock reading with no zone attached, to the
// millisecond (a std::chrono local time); an instant (milliseconds since 1970
// UTC) becomes one through a WallClock's offset.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/clocks.h"

namespace engine {

/// A span of time, to the millisecond.
struct TimeSpan {
  std::int64_t milliseconds = 0;

  double TotalSeconds() const { return In<std::ratio<1>>(); }
  double TotalDays() const { return In<std::chrono::days::period>(); }
  double TotalHours() const { return In<std::chrono::hours::period>(); }
  /// Whole days, truncated toward zero.
  std::int64_t Days() const { return std::chrono::duration_cast<std::chrono::days>(Span()).count(); }
  static TimeSpan FromSeconds(double s) { return {static_cast<std::int64_t>(s * 1000.0)}; }
  auto operator<=>(const TimeSpan&) const = default;

 private:
  std::chrono::milliseconds Span() const { return std::chrono::milliseconds{milliseconds}; }
  template <class Period>
  double In() const { return std::chrono::duration<double, Period>(Span()).count(); }
};

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  DateTime() = default;
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  /// The wall reading now, in the clock's local time.
  static DateTime Now(const WallClock& clock);
  /// The wall reading now, in UTC.
  static DateTime UtcNow(const WallClock& clock);
  /// The local wall reading of an instant (milliseconds since 1970 UTC).
  static DateTime LocalFromInstant(std::int64_t unixMillis, const WallClock& clock);
  /// Days since 1899-12-30, the fraction being the time of day.
  static DateTime FromOADate(double oaDate);
  double ToOADate() const;

  int year() const { return Fields().year; }
  int month() const { return Fields().month; }
  int day() const { return Fields().day; }
  int hour() const { return Fields().hour; }
  int minute() const { return Fields().minute; }
  int second() const { return Fields().second; }
  int millisecond() const { return Fields().millisecond; }
  DayOfWeek dayOfWeek() const { return static_cast<DayOfWeek>(Fields().dayOfWeek); }
  int dayOfYear() const { return Fields().dayOfYear; }
  LocalDateTime Fields() const { return civil::FromUnixMillis(wallMillis()); }

  /// Midnight of the same day.
  DateTime Date() const;
  DateTime AddMilliseconds(std::int64_t ms) const { return DateTime(wall_ + std::chrono::milliseconds{ms}); }
  DateTime AddSeconds(double s) const { return AddMilliseconds(static_cast<std::int64_t>(s * 1000.0)); }
  DateTime AddDays(double d) const { return AddMilliseconds(static_cast<std::int64_t>(d * 86400000.0)); }
  DateTime operator+(TimeSpan span) const { return AddMilliseconds(span.milliseconds); }
  TimeSpan operator-(const DateTime& o) const { return {(wall_ - o.wall_).count()}; }
  auto operator<=>(const DateTime&) const = default;

  /// "yyyy-MM-dd HH:mm:ss".
  std::string ToString() const;
  /// The wall reading as milliseconds since 1970-01-01 00:00 of the same wall.
  std::int64_t wallMillis() const { return wall_.time_since_epoch().count(); }

 private:
  using Wall = std::chrono::local_time<std::chrono::milliseconds>;
  explicit DateTime(Wall wall) : wall_(wall) {}
  Wall wall_{};
};

/// The instant of an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT"), or nothing.
std::optional<std::int64_t> ParseHttpDate(std::string_view text);
/// The instant of an ISO 8601 date-time with a zone ("2024-05-01T10:00:00.123+07:00", "…Z"), or nothing.
std::optional<std::int64_t> ParseIso8601(std::string_view text);

/// An instant and the zone offset it was written in.
struct ZonedInstant {
  std::int64_t unixMillis = 0;
  int utcOffsetSeconds = 0;
};
/// The same parse, keeping the zone the text gave.
std::optional<ZonedInstant> ParseIso8601Zoned(std::string_view text);

}  // namespace engine
