#pragma once
// Remote changes to a step's holes, keyed by the step's design id: holes left
// out by id and holes added at positions.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/records/record.h"
#include "game/level/level_data.h"

namespace game {

/// One added hole.
struct AddHoleModel : engine::Record {
  Vector3Model positon;      // local position on the board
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

/// Holds the hole changes of both steps by design id.
class RmoteConfigHoleManager : public engine::Component {
 public:
  static inline engine::Ref<RmoteConfigHoleManager> instance;
  /// Changes of step 1 and step 2 by design id.
  std::map<std::int32_t, RemoteHoleConfigModel> step1, step2;

  /// The record for a design id and step 1 or 2; none for other steps.
  const RemoteHoleConfigModel* GetRemoteHole(std::int32_t level, std::int32_t step) const;

  void Awake() override { instance = this; }
};

}  // namespace game
