#pragma once
// The front of the remote hole changes: the builder and the level root ask it
// for a step's changes by design id; it reads both steps' remote texts once
// remote configuration is done.

#include <cstdint>
#include <optional>

#include "engine/core/ref.h"
#include "game/core/singleton_component.h"
#include "game/level/remote_hole_controller.h"
#include "game/level/remote_hole_records.h"

namespace game {

class RmoteConfigHoleManager final : public SingletonComponent<RmoteConfigHoleManager> {
 public:
  /// Step 1's controller (setting).
  engine::Ref<RemoteHoleStep1Controller> step1;
  /// Step 2's controller (setting).
  engine::Ref<RemoteHoleStep2Controller> step2;

  /// Listener of the configuration-done notification: reads step 1's texts, then step 2's.
  void OnStart();
  /// The changes for a design id and step 1 or 2; none for other steps.
  std::optional<RemoteHoleConfigModel> GetRemoteHole(std::int32_t level, std::int32_t step) const;
};

}  // namespace game
