/*
 * Gives an engine::FieldVisitor each remote-settings record's fields as pairs of a quoted key and
 * a member, and finds a level's row in the version table.
 */
#include "game/analytics/analytics_remote_records.h"

namespace game {

void RemoteLevelVersionItem::VisitFields(engine::FieldVisitor& f) {
  f.Field("l", l);
  f.Field("v", v);
  f.Field("t", t);
}

// Scans in table order and returns a copy, so the earliest of duplicate rows wins: with rows for
// levels 3, 5 and 5, asking for 5 gives the second row. Asking for 4, or an empty table, gives
// nullopt.
std::optional<RemoteLevelVersionItem> RemoteLevelVersionData::GetData(std::int32_t level) const {
  for (const RemoteLevelVersionItem& row : datas)
    if (row.l == level) return row;
  return std::nullopt;
}

void RemoteLevelVersionData::VisitFields(engine::FieldVisitor& f) { f.Field("datas", datas); }

void LevelRemoteTestModel::VisitFields(engine::FieldVisitor& f) {
  f.Field("status", status);
  f.Field("version", version);
  f.Field("startLevel", startLevel);
  f.Field("endLevel", endLevel);
  f.Field("otherLevels", otherLevels);
}

void UserPlayLevelConfigData::VisitFields(engine::FieldVisitor& f) {
  f.Field("status", status);
  f.Field("level", level);
  f.Field("loseCount", loseCount);
}

void ListPlayLevelConfigData::VisitFields(engine::FieldVisitor& f) { f.Field("UserPlayLevelConfig", UserPlayLevelConfig); }

void LevelRemoteCheckPointModel::VisitFields(engine::FieldVisitor& f) {
  f.Field("status", status);
  f.Field("startLevel", startLevel);
  f.Field("endLevel", endLevel);
}

void ListLevelRemoteCheckPointModel::VisitFields(engine::FieldVisitor& f) {
  f.Field("LevelCheckPointConfig", LevelCheckPointConfig);
}

}  // namespace game
