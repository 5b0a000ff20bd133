#pragma once
// The weekly window a race runs in, from 00:00:01 of its first day to
// 23:59:59 of its last (days Sunday 0 .. Saturday 6; a window may run over
// the week's turn).

#include <cstdint>

#include "engine/time/date_time.h"

namespace game {

/// Inside the window: the time to its close (positive). Before it opens: now
/// minus the opening; after it closed: the close minus now (both negative).
engine::TimeSpan RaceRemainTime(engine::DateTime now, std::int32_t startDay, std::int32_t endDay);

/// A remote day of the week, or `fallback` when it is not 0..6.
std::int32_t CheckedWeekDay(std::int32_t remote, std::int32_t fallback);

}  // namespace game
