#pragma once
// What a collision callback is told about the contact.

#include "engine/core/math.h"
#include "engine/fwd.h"

namespace engine {

struct Collision2D {
  /// The other object's collider.
  Collider2D* collider = nullptr;
  /// This object's collider in the contact.
  Collider2D* otherCollider = nullptr;
  /// The body the other collider is attached to; null for a collider without a body.
  Rigidbody2D* rigidbody = nullptr;
  /// The other collider's object.
  GameObject* gameObject = nullptr;
  /// Contact points when the contact began (1 or 2); 0 when it ends.
  int contactCount = 0;
  /// The first contact point in world space, when contactCount > 0.
  Vec2 point{};
};

}  // namespace engine
