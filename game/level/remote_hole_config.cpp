/*
 * Routes each call to one controller per step; a step without a controller is skipped when reading
 * and has no changes when asked.
 */
#include "game/level/remote_hole_config.h"

namespace game {

void RmoteConfigHoleManager::OnStart() {
  if (RemoteHoleStep1Controller* c = step1.get()) c->InitDataConfig();
  if (RemoteHoleStep2Controller* c = step2.get()) c->InitDataConfig();
}

std::optional<RemoteHoleConfigModel> RmoteConfigHoleManager::GetRemoteHole(std::int32_t level,
                                                                           std::int32_t step) const {
  // The cast gives both branches a common base pointer type; step 3 ends at null and returns none.
  const RemoteHoleStepController* controller = step == 2 ? static_cast<const RemoteHoleStepController*>(step2.get())
                                               : step == 1 ? step1.get()
                                                           : nullptr;
  return controller ? controller->GetRemoteHole(level) : std::nullopt;
}

}  // namespace game
