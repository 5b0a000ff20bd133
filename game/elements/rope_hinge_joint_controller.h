#pragma once
// One plate rope's own object: its segments in build order, watched for
// stretch once per physics step while the step is in play.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ItemRopeController;

class RopeHingeJointController final : public engine::Component {
 public:
  std::vector<engine::Ref<ItemRopeController>> itemRopeControllers;
  float segmentHeight = 0;
  float distance = 0;

  void FixedUpdate() override;
};

}  // namespace game
