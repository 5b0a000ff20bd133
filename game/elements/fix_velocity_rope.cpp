/*
 * Each frame limits the fall speed of a rope piece, and at intervals compares its position with
 * the body its hinge holds, weakening the hinge when they are too far apart.
 */
#include "game/elements/fix_velocity_rope.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"

namespace game {

void FixVelocityRope::Awake() { rb = gameObject().GetComponent<engine::Rigidbody2D>(); }

void FixVelocityRope::Start() { hingeJoind2d = gameObject().GetComponent<engine::HingeJoint2D>(); }

void FixVelocityRope::Update() {
  if (engine::Rigidbody2D* body = rb.get()) {
    engine::Vec2 velocity = body->velocity();
    // Only the vertical part is changed: -8 becomes -5, while sideways and upward motion stay as
    // they are.
    if (velocity.y < kMaxFall) {
      velocity.y = kMaxFall;
      body->SetVelocity(velocity);
    }
  }
  // The timer keeps growing while breaking is off, so switching it on can bring a test at the very
  // next update.
  if (check < kCheckEvery || !canBreak) {
    check += context().time.deltaTime;
    return;
  }
  check = 0;
  engine::HingeJoint2D* hinge = hingeJoind2d.get();
  const engine::Rigidbody2D* other = hinge && hinge->enabled() ? hinge->connectedBody() : nullptr;
  if (!other) return;
  const engine::Vec2 drift = (transform().position() - other->transform().position()).xy();
  // The hinge isn't removed here; the physics breaks it under load, and the low force is not
  // raised again.
  if (drift.Length() >= distanceCheck) hinge->SetBreakForce(kLooseBreakForce);
}

}  // namespace game
