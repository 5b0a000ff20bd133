#pragma once
// A hinge pinning this object's body to another body, or to the world, at an
// anchor: the body swings about it. The joint exists while the component is
// enabled.

#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/util/event.h"

namespace engine {

/// Rotation range of the body relative to the connected body, degrees,
/// counter-clockwise, from their relative angle when the joint was made.
struct JointAngleLimits2D {
  float min = 0;
  float max = 0;
};

class HingeJoint2D : public Component {
 public:
  HingeJoint2D();
  ~HingeJoint2D() override;

  /// The body at the other end; null pins to the world.
  Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody2D* body);

  /// The pin on this body, in this object's local space.
  Vec2 anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor);

  /// The pin on the connected body, in its local space (world space without one).
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  /// Sets the connected pin; only kept without autoConfigureConnectedAnchor.
  void SetConnectedAnchor(Vec2 anchor);
  /// When on, the connected pin is put under the anchor each time the joint is made.
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on) { autoConfigure_ = on; }

  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D limits);

  /// Reaction force above which the joint breaks; infinite by default.
  float breakForce() const { return breakForce_; }
  void SetBreakForce(float force) { breakForce_ = force; }

  /// The body this joint moves (on the same object).
  Rigidbody2D* attachedRigidbody() const;

  /// Raised after the step in which the joint broke; the component is then destroyed.
  Event<HingeJoint2D&> OnJointBreak2D;

  void OnEnable() override;
  void OnDisable() override;

  /// Internal: this component's state inside the physics module.
  struct Native;
  Native& native() { return *native_; }

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  void CreateJoint();
  void DestroyJoint();
  void Rebuild();
  void CheckBreak(float invDt);

  Physics2D* physics_ = nullptr;
  std::unique_ptr<Native> native_;
  Ref<Rigidbody2D> connectedBody_;
  Vec2 anchor_{};
  Vec2 connectedAnchor_{};
  bool autoConfigure_ = true;
  bool useLimits_ = false;
  JointAngleLimits2D limits_{};
  float breakForce_ = std::numeric_limits<float>::infinity();
};

}  // namespace engine
