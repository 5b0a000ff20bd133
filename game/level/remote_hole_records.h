#pragma once
// The records of remote hole changes: per design (holes left out by id, holes
// added at positions), gated by app version, and whole ranges of designs that
// share the same added holes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/record.h"
#include "game/level/level_data.h"

namespace game {

/// One added hole.
struct AddHoleModel : engine::Record {
  Vector3Model positon;       // local position on the board; z not used
  std::int32_t hasZidud = 0;  // 1: the hole carries a screw
  void VisitFields(engine::FieldVisitor& v) override;
};

/// The changes of one design.
struct RemoteHoleConfigModel : engine::Record {
  std::int32_t level = 0;  // the design id
  std::vector<std::int32_t> remoteHoleIndex;
  std::vector<AddHoleModel> addHoleDatas;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// A per-design text: the oldest app version it is for and its records.
struct FirebaseRemovelChangeHole : engine::Record {
  std::string versionApp;  // dot-separated numbers
  std::vector<RemoteHoleConfigModel> datas;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// Added holes shared by an inclusive range of designs.
struct FirebaseRemovelChangeHoleMultiLevel : engine::Record {
  std::int32_t levelStart = 0;
  std::int32_t levelEnd = 0;
  std::vector<AddHoleModel> addHoleDatas;
  void VisitFields(engine::FieldVisitor& v) override;
};

/// A range text.
struct MultiRangeLevelRemoteHoleModel : engine::Record {
  std::vector<FirebaseRemovelChangeHoleMultiLevel> datas;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
