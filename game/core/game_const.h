#pragma once
// The game's two calendar origins and the day and second numbers counted
// from them. The save manager counts days from ORIGINAL_TIME; the central
// state's day numbers and timer ends count from 2020-01-01.

#include <cstdint>

#include "engine/time/date_time.h"

namespace game {

struct GameConst {
  /// 2023-03-01 00:00: the origin of the save manager's day numbers.
  static inline const engine::DateTime ORIGINAL_TIME = engine::DateTime::FromCivil(2023, 3, 1);
  /// 2020-01-01 00:00: the origin of the central state's day and second numbers.
  static inline const engine::DateTime TIMER_ORIGIN = engine::DateTime::FromCivil(2020, 1, 1);

  /// Whole days from ORIGINAL_TIME to `time`, truncated toward zero.
  static std::int32_t DaysSinceOriginal(engine::DateTime time) { return WholeDays(ORIGINAL_TIME, time); }
  /// Whole days from TIMER_ORIGIN to `time`, truncated toward zero.
  static std::int32_t DayNumber(engine::DateTime time) { return WholeDays(TIMER_ORIGIN, time); }
  /// Whole seconds from TIMER_ORIGIN to `time`, truncated toward zero.
  static std::int32_t SecondNumber(engine::DateTime time) {
    return static_cast<std::int32_t>((time - TIMER_ORIGIN).milliseconds / 1000);
  }
  /// The date-time of a second number.
  static engine::DateTime FromSecondNumber(std::int32_t seconds) { return TIMER_ORIGIN.AddSeconds(seconds); }

 private:
  static std::int32_t WholeDays(engine::DateTime from, engine::DateTime to) {
    return static_cast<std::int32_t>((to - from).Days());
  }
};

}  // namespace game
