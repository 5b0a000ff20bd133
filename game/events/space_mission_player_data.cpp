/*
 * Converts race times to and from their stored text, saves participant rows and ranks them. Times
 * stay text in the rows and are parsed when needed, so ranking has to cope with text that does not
 * read. The ranking writes places into the rows without moving them, which lets other code rely on
 * the list order.
 */
#include "game/events/space_mission_player_data.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "engine/util/log.h"

namespace game {
std::string RaceTimeText(engine::DateTime time) { return time.ToString(); }

std::optional<engine::DateTime> ParseRaceTime(std::string_view text) {
  // The view need not end in a null character, which sscanf requires, so the text is copied first.
  const std::string owned(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  const int read = std::sscanf(owned.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute, &second, &tail);
  // Exactly six items must be read: a text with one more character after the seconds fills tail as
  // well, gives 7 and is refused.
  if (read != 6 || year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  return engine::DateTime::FromCivil(year, month, day, hour, minute, second);
}

engine::DateTime RaceTimeOr(std::string_view text, engine::DateTime fallback) {
  if (auto parsed = ParseRaceTime(text)) return *parsed;
  engine::log::Warning("Failed to parse date string.");
  return fallback;
}

void SpaceMissionPlayerData::VisitFields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("rank", rank);
  v.Field("rankPoint", rankPoint);
  v.Field("avatarID", avatarID);
  v.Field("skinID", skinID);
  v.Field("userFrame", userFrame);
  v.Field("name", name);
  v.Field("lastTimeUpdate", lastTimeUpdate);
  v.Field("timeChangeNetWork", timeChangeNetWork);
  v.Field("timeUpdatePoint", timeUpdatePoint);
  VisitEnumField(v, "vipType", vipType);
  VisitEnumField(v, "networkStatus", networkStatus);
  VisitEnumField(v, "playerLevel", playerLevel);
  VisitEnumField(v, "playerType", playerType);
  VisitEnumField(v, "eventStatus", eventStatus);
}

void RankParticipants(std::vector<SpaceMissionPlayerData>& rows, engine::DateTime now, bool repairTimes) {
  std::vector<std::optional<engine::DateTime>> times;
  times.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto parsed = ParseRaceTime(rows[i].timeUpdatePoint);
    if (!parsed && repairTimes) {
      // Row 0 gets now and row 2 gets two minutes earlier, so among repaired rows with equal
      // points the later one ranks ahead. The time is written back, so the next ranking reads the
      // same value.
      parsed = now.AddSeconds(-60.0 * static_cast<double>(i));
      rows[i].timeUpdatePoint = RaceTimeText(*parsed);
    }
    times.push_back(parsed);
  }
  // One missing time turns off the tie-break for all rows; comparing only some pairs by time would
  // give the sort an inconsistent order.
  const bool byTime = std::all_of(times.begin(), times.end(), [](const auto& t) { return t.has_value(); });
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Indices are sorted, not rows. Points 3, 5, 5, with the third row's time earlier than the
  // second's, give the order 2, 1, 0 and the ranks 3, 2, 1.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (rows[a].rankPoint != rows[b].rankPoint) return rows[a].rankPoint > rows[b].rankPoint;
    return byTime && *times[a] < *times[b];
  });
  for (std::size_t place = 0; place < order.size(); ++place)
    rows[order[place]].rank = static_cast<std::int32_t>(place + 1);
}

SpaceMissionPlayerData* FindPlayerRow(std::vector<SpaceMissionPlayerData>& rows) {
  auto it = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.IsPlayer(); });
  return it == rows.end() ? nullptr : &*it;
}

const SpaceMissionPlayerData* FindPlayerRow(const std::vector<SpaceMissionPlayerData>& rows) {
  // The cast is sound because the other overload only searches the list, and the result is const
  // again on return.
  return FindPlayerRow(const_cast<std::vector<SpaceMissionPlayerData>&>(rows));
}

}  // namespace game
