/*
 * Places a weekly window around today by counting day offsets from midnight, and filters week days
 * that come from remote data.
 */
#include "game/events/race_week_window.h"

namespace game {

engine::TimeSpan RaceRemainTime(engine::DateTime now, std::int32_t startDay, std::int32_t endDay) {
  const auto today = static_cast<std::int32_t>(now.dayOfWeek());
  const engine::DateTime midnight = now.Date();
  std::int32_t firstOffset = startDay - today;
  // Friday 5 to Sunday 0, seen on Sunday: 5 - 0 - 7 = -2, so the window opened two days ago and is
  // still open.
  if (startDay > endDay && today < startDay) firstOffset -= 7;
  std::int32_t lastOffset = endDay - today;
  // The same window seen on Saturday: the end offset -6 lies before the start offset -1 and
  // becomes 1, tomorrow.
  if (lastOffset < firstOffset) lastOffset += 7;
  const engine::DateTime opening = midnight.AddDays(firstOffset).AddSeconds(1);
  const engine::DateTime closing = midnight.AddDays(lastOffset).AddSeconds(86399);
  if (now < opening) return now - opening;
  return closing - now;
}

std::int32_t CheckedWeekDay(std::int32_t remote, std::int32_t fallback) {
  return remote >= 0 && remote <= 6 ? remote : fallback;
}

}  // namespace game
