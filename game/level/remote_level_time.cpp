/*
 * Rebuilds a per-level cache from the remote text or its stored copy, and lookups read only that
 * cache. ParseData adds to what is there, so a fresh set needs a clear first.
 */
#include "game/level/remote_level_time.h"

#include "engine/records/record_json.h"
#include "game/level/remote_config_reader.h"

namespace game {

void RemoteLevelTimeConfigModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("l", l);
  v.Field("t1", t1);
  v.Field("t2", t2);
}

void FirebaseRemovelLevelTime::VisitFields(engine::FieldVisitor& v) { v.Field("datas", datas); }

void RemoteLevelTimeController::IEGetRemoteConfig() {
  // Rows of an earlier call would otherwise win over new ones for the same level.
  cache_.clear();
  ReadRemoteOrStored(
      context(), KEY, [this](const std::string& text) { return ParseData(text); },
      [this](const std::string& text) {
        cache_.clear();
        return ParseData(text);
      });
}

bool RemoteLevelTimeController::ParseData(const std::string& text) {
  FirebaseRemovelLevelTime parsed;
  if (!engine::ReadRecordJson(text, parsed)) return false;
  // emplace keeps an existing key: rows for level 7 with t1 60 and then 90 leave 60.
  for (const RemoteLevelTimeConfigModel& row : parsed.datas) cache_.emplace(row.l, row);
  return true;
}

std::optional<RemoteLevelTimeConfigModel> RemoteLevelTimeController::GetRemoteLevelTime(std::int32_t level) const {
  auto it = cache_.find(level);
  if (it == cache_.end()) return std::nullopt;
  return it->second;
}

}  // namespace game
