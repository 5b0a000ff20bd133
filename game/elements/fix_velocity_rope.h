#pragma once
// A rope piece that never falls faster than 5 units a second, and whose hinge
// gives way once the piece has drifted off the body it hangs on.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class FixVelocityRope final : public engine::Component {
 public:
  /// The fastest fall, units a second (downward, so negative).
  static constexpr float kMaxFall = -5;
  /// Seconds between drift tests.
  static constexpr float kCheckEvery = 0.1f;
  /// The break force a drifted hinge gets: almost any load breaks it.
  static constexpr float kLooseBreakForce = 0.1f;

  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::HingeJoint2D> hingeJoind2d;
  /// Off: the hinge never gives way.
  bool canBreak = true;
  /// Seconds since the last drift test.
  float check = 0;
  /// The drift from the connected body at which the hinge gives way.
  float distanceCheck = 0.3f;

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
