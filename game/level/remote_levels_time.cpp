/*
 * Waits for start-up to finish, reads the range list once and answers lookups from it. A lookup
 * gives none both before the read and when no row matches, so callers treat the two alike.
 */
#include "game/level/remote_levels_time.h"

#include "engine/records/record_json.h"
#include "game/level/remote_config_reader.h"

namespace game {

void LevelsTimeRemoteModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("start", start);
  v.Field("end", end);
  v.Field("timeBonus", timeBonus);
}

void ListLevelsTimeRemoteModel::VisitFields(engine::FieldVisitor& v) { v.Field("levelsTimeRemotes", levelsTimeRemotes); }

std::optional<LevelsTimeRemoteModel> RemoteLevelsTime::GetLevelTimeRemote(std::int32_t level) const {
  if (!levelsTimeRemoteModel) return std::nullopt;
  // Bonuses are not summed: with rows 1 to 10 and 5 to 20, level 7 gets the first row's.
  for (const LevelsTimeRemoteModel& row : levelsTimeRemoteModel->levelsTimeRemotes)
    if (row.start <= level && level <= row.end) return row;
  return std::nullopt;
}

void RemoteLevelsTime::Start() { StartRoutine(IEStart()); }

engine::Routine RemoteLevelsTime::IEStart() {
  co_await engine::EndOfFrame{};
  co_await engine::WaitSeconds{2};
  co_await WaitRemoteConfigDone();
  ListLevelsTimeRemoteModel list;
  const std::string text = RemoteConfigText(context(), kRemoteKey);
  // An empty or unreadable text leaves the list empty (a failed read changes nothing).
  if (!text.empty()) engine::ReadRecordJson(text, list);
  // Set even when the list is empty, so a present list means only that the read is over.
  levelsTimeRemoteModel = std::move(list);
}

}  // namespace game
