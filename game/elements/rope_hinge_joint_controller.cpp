/*
 * Each physics step passes over the rope's segments in build order, skipping null refs, but only
 * while StepReady holds.
 */
#include "game/elements/rope_hinge_joint_controller.h"

#include "game/elements/item_rope_controller.h"
#include "game/level/create_level_manager.h"

namespace game {

void RopeHingeJointController::FixedUpdate() {
  if (!CreateLevelManager::StepReady()) return;
  for (const auto& ref : itemRopeControllers)
    if (ItemRopeController* segment = ref.get()) segment->ResetPosition();
}

}  // namespace game
