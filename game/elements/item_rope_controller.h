#pragma once
// One segment of a plate rope: knows its neighbours and stiffens itself while
// the chain around it is stretched past its allowed span.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class ItemRopeController final : public engine::Component {
 public:
  /// The allowed span over the build span, and the masses of a stretched and a slack segment.
  static constexpr float kStretch = 1.3f;
  static constexpr float kStiffMass = 10;
  static constexpr float kMass = 1;

  engine::Ref<engine::Rigidbody2D> segRigidbody;
  engine::Ref<engine::HingeJoint2D> hingeJoint2D;
  engine::Ref<engine::Collider2D> coll2D;
  /// Neighbours; an end segment names itself on its open side.
  engine::Ref<engine::Transform> previousSegment, nextSegment;
  bool m_IsCheckDistnce = false;
  float m_Distance = 0;
  float m_CurrentDistance = -1;

  void SetPreviousSegment(engine::Transform& segment) { previousSegment = &segment; }
  /// Sets the next neighbour; with a previous one the stretch watch is armed at 1.3 times today's span.
  void SetNextSegment(engine::Transform& segment);
  /// Once per physics step: true when the segment was stopped and made heavy for being stretched.
  bool ResetPosition();
};

}  // namespace game
