#pragma once
// One segment of a plate rope. Between hinged neighbours a segment can be
// pulled far out of the chain when the plates swing apart; the stretch check
// pins such a segment (stopped and heavy) until the chain closes up again.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class ItemRopeController final : public engine::Component {
 public:
  /// How far the neighbours may part, relative to their laid-out distance, before the segment is pinned.
  static constexpr float kMaxStretch = 1.3f;
  /// The mass of a pinned segment and of a segment in range.
  static constexpr float kPinnedMass = 10;
  static constexpr float kFreeMass = 1;

  /// The segment's body (setting).
  engine::Ref<engine::Rigidbody2D> rb;

  /// The rope builder tells the segment its neighbours once the rope is laid out; their distance now is the
  /// laid-out one.
  void SetNeighbours(engine::Transform& previous, engine::Transform& next);
  /// The stretch check: false until both neighbours are known and the level is built; a segment stretched beyond
  /// kMaxStretch is stopped, made heavy and true is returned, otherwise its mass is kFreeMass.
  bool ResetPosition();

 private:
  float NeighbourDistance() const;

  engine::Ref<engine::Transform> previous_;
  engine::Ref<engine::Transform> next_;
  float builtDistance_ = 0;
};

}  // namespace game
