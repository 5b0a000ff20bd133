#pragma once
// Names the hole a hole-layer trigger collider belongs to, so taps find the
// hole through the lookup cache.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Hole;

class CollideRange final : public engine::Component {
 public:
  /// The hole this collider belongs to (setting).
  engine::Ref<Hole> thisHole;
};

}  // namespace game
