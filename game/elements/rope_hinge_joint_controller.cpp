#include "game/elements/rope_hinge_joint_controller.h"

#include "game/elements/item_rope_controller.h"
#include "game/level/create_level_manager.h"

namespace game {

void RopeHingeJointController::FixedUpdate() {
  if (!CreateLevelManager::StepReady()) return;
  for (const engine::Ref<ItemRopeController>& segment : itemRopeControllers)
    if (ItemRopeController* live = segment.get()) live->ResetPosition();
}

}  // namespace game
