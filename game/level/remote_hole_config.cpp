#include "game/level/remote_hole_config.h"

namespace game {

void AddHoleModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("positon", positon);
  v.Field("hasZidud", hasZidud);
}

void RemoteHoleConfigModel::VisitFields(engine::FieldVisitor& v) {
  v.Field("level", level);
  v.Field("remoteHoleIndex", remoteHoleIndex);
  v.Field("addHoleDatas", addHoleDatas);
}

const RemoteHoleConfigModel* RmoteConfigHoleManager::GetRemoteHole(std::int32_t level, std::int32_t step) const {
  const auto* table = step == 1 ? &step1 : step == 2 ? &step2 : nullptr;
  if (!table) return nullptr;
  auto it = table->find(level);
  return it == table->end() ? nullptr : &it->second;
}

}  // namespace game
