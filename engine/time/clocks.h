#pragma once
// The two clocks game code may read, both injectable: the frame clock (a
// monotonic seconds counter) and the wall clock (the device's date-time and
// time zone). Nothing else reads the system clock.

#include <chrono>
#include <cmath>
#include <cstdint>

namespace engine {

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  /// Monotonic seconds since some fixed point.
  virtual double Now() const = 0;
};

/// The machine's steady clock.
class RealFrameClock final : public FrameClock {
 public:
  double Now() const override;
};

/// A clock that moves only when told: tests and headless runs.
class SteppedFrameClock final : public FrameClock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

/// A civil date and time, as on a wall.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1-12
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;
  int dayOfWeek = 4;  // 0 = Sunday
  int dayOfYear = 1;  // 1-366
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  /// Milliseconds since 1970-01-01 UTC.
  virtual std::int64_t NowUnixMillis() const = 0;
  /// Offset of local time from UTC at the given instant, in seconds.
  virtual int UtcOffsetSeconds(std::int64_t unixMillis) const = 0;

  /// The local date and time now.
  LocalDateTime LocalNow() const;
  /// The UTC date and time now.
  LocalDateTime UtcNow() const;
};

/// The device's clock and time zone.
class SystemWallClock final : public WallClock {
 public:
  std::int64_t NowUnixMillis() const override;
  int UtcOffsetSeconds(std::int64_t unixMillis) const override;
};

/// A clock that tests set: a fixed instant and a fixed offset.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(std::int64_t unixMillis = 0, int utcOffsetSeconds = 0)
      : now_(static_cast<double>(unixMillis)), offset_(utcOffsetSeconds) {}
  std::int64_t NowUnixMillis() const override { return std::llround(now_); }
  int UtcOffsetSeconds(std::int64_t) const override { return offset_; }
  void Set(std::int64_t unixMillis) { now_ = static_cast<double>(unixMillis); }
  void SetUtcOffset(int seconds) { offset_ = seconds; }
  void Advance(double seconds) { now_ += seconds * 1000.0; }

 private:
  double now_;  // fractional, so many small steps add up exactly
  int offset_;
};

/// Starts at a chosen instant and moves on with a frame clock: on the stepped
/// clock a headless run sees the same dates whatever the machine's speed.
class FrameFedWallClock final : public WallClock {
 public:
  /// `frames` must outlive this clock.
  FrameFedWallClock(const FrameClock& frames, std::int64_t startUnixMillis, int utcOffsetSeconds)
      : frames_(frames), origin_(frames.Now()), start_(startUnixMillis), offset_(utcOffsetSeconds) {}
  std::int64_t NowUnixMillis() const override;
  int UtcOffsetSeconds(std::int64_t) const override { return offset_; }

 private:
  const FrameClock& frames_;
  double origin_;  // the frame clock's reading at the start instant
  std::int64_t start_;
  int offset_;
};

namespace civil {
/// Breaks milliseconds since 1970-01-01 (already shifted to local time) into fields.
LocalDateTime FromUnixMillis(std::int64_t millis);
/// Milliseconds since 1970-01-01 of the fields (millisecond included), taken as UTC.
std::int64_t ToUnixMillis(const LocalDateTime& t);
}  // namespace civil

}  // namespace engine
