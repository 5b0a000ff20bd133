#pragma once
// A plate rope's stretch guard: on every physics step, once the level is
// built, each segment checks how far its neighbours have parted.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ItemRopeController;

class RopeHingeJointController final : public engine::Component {
 public:
  /// The rope's segments, from the first plate to the second (the rope builder fills it).
  std::vector<engine::Ref<ItemRopeController>> itemRopeControllers;
  /// The length of one segment.
  float segmentHeight = 0;
  /// The straight span between the rope's end points when it was built.
  float distance = 0;

  void FixedUpdate() override;
};

}  // namespace game
