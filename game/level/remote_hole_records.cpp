/*
 * Binds record members to the field names of the texts, nesting from a whole text through its rows
 * to their added holes. The reader fills records through these visits, so a changed name no longer
 * matches texts already stored.
 */
#include "game/level/remote_hole_records.h"

namespace game {

void AddHoleModel::VisitFields(engine::FieldVisitor& v) {
  // The key's spelling is part of the text format.
  v.Field("positon", positon);
  v.Field("hasZidud", hasZidud);
}

void RemoteHoleConfigModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("level", level);
  v.Field("remoteHoleIndex", remoteHoleIndex);
  v.Field("addHoleDatas", addHoleDatas);
}

void FirebaseRemovelChangeHole::VisitFields(engine::FieldVisitor& v) {
  v.Field("versionApp", versionApp);
  v.Field("datas", datas);
}

void FirebaseRemovelChangeHoleMultiLevel::VisitFields(engine::FieldVisitor& v) {
  v.Field("levelStart", levelStart);
  v.Field("levelEnd", levelEnd);
  v.Field("addHoleDatas", addHoleDatas);
}

void MultiRangeLevelRemoteHoleModel::VisitFields(engine::FieldVisitor& v) { v.Field("datas", datas); }

}  // namespace game
