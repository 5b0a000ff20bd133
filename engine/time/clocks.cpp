/*
 * Reads the clocks and converts between milliseconds since 1970 and calendar fields. A wall clock
 * supplies an instant and an offset through virtual calls; LocalNow adds the two and hands the sum
 * to the civil functions, which do plain calendar arithmetic and know no time zone.
 */
#include "engine/time/clocks.h"

#include <ctime>

namespace engine {

double RealFrameClock::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemWallClock::NowUnixMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::UtcOffsetSeconds(std::int64_t unixMillis) const {
  const std::time_t t = static_cast<std::time_t>(unixMillis / 1000);
  std::tm local{};
  localtime_r(&t, &local);
  // The offset includes daylight saving in force at that instant, so it may differ for another
  // one.
  return static_cast<int>(local.tm_gmtoff);
}

std::int64_t FrameFedWallClock::NowUnixMillis() const {
  // With origin_ 2.0 and a frame clock at 3.5, this is start_ + 1500. Computing from the origin
  // each time keeps rounding errors from adding up.
  return start_ + std::llround((frames_.Now() - origin_) * 1000.0);
}

LocalDateTime WallClock::LocalNow() const {
  // Read once, so the offset belongs to the same instant it is added to.
  const std::int64_t now = NowUnixMillis();
  return civil::FromUnixMillis(now + static_cast<std::int64_t>(UtcOffsetSeconds(now)) * 1000);
}

LocalDateTime WallClock::UtcNow() const { return civil::FromUnixMillis(NowUnixMillis()); }

namespace civil {

using namespace std::chrono;

LocalDateTime FromUnixMillis(std::int64_t millis) {
  const sys_time<milliseconds> instant{milliseconds{millis}};
  // Rounds down, also before 1970: -1 ms becomes 1969-12-31 23:59:59.999 instead of a negative
  // time of day.
  const sys_days day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss<milliseconds> time{instant - day};
  LocalDateTime t;
  t.year = static_cast<int>(date.year());
  t.month = static_cast<int>(static_cast<unsigned>(date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(date.day()));
  t.hour = static_cast<int>(time.hours().count());
  t.minute = static_cast<int>(time.minutes().count());
  t.second = static_cast<int>(time.seconds().count());
  t.millisecond = static_cast<int>(time.subseconds().count());
  t.dayOfWeek = static_cast<int>(weekday{day}.c_encoding());
  t.dayOfYear = static_cast<int>((day - sys_days{date.year() / January / 1}).count()) + 1;
  return t;
}

// Ignores dayOfWeek and dayOfYear. The time fields are simply added, so 23:59:60 becomes the next
// midnight.
std::int64_t ToUnixMillis(const LocalDateTime& t) {
  const sys_days day{year{t.year} / month{static_cast<unsigned>(t.month)} / static_cast<unsigned>(t.day)};
  const sys_time<milliseconds> instant =
      day + hours{t.hour} + minutes{t.minute} + seconds{t.second} + milliseconds{t.millisecond};
  return instant.time_since_epoch().count();
}

}  // namespace civil
}  // namespace engine
