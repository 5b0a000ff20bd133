/*
 * Pins the body on this object to a connected body, or to the ground, with a Box2D revolute joint.
 * CreateJoint enters the component in the lists of both bodies and of the physics module, and
 * DestroyJoint removes it from them through the bodies stored at creation. A new anchor or
 * connected body remakes the joint, while limits are changed on the live one. CheckBreak ends a
 * joint whose reaction force is too high.
 */
#include "engine/physics/hinge_joint2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/physics/internal/physics2d_impl.h"
#include "engine/util/log.h"

namespace engine {

HingeJoint2D::HingeJoint2D() : native_(std::make_unique<Native>()) {}
HingeJoint2D::~HingeJoint2D() = default;

Rigidbody2D* HingeJoint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void HingeJoint2D::OnEnable() {
  physics_ = context().GetSubsystem<Physics2D>();
  if (!physics_) {
    log::Error("HingeJoint2D on '{}': the context has no Physics2D", name());
    return;
  }
  CreateJoint();
}

void HingeJoint2D::OnDisable() { DestroyJoint(); }

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
  // Ids are compared because a reference to a destroyed body keeps its id while get() gives null;
  // setting null then still counts as a change.
  if (connectedBody_.id() == (body ? body->id() : ObjectId{})) return;
  connectedBody_ = body;
  Rebuild();
}

void HingeJoint2D::SetAnchor(Vec2 anchor) {
  if (anchor == anchor_) return;
  anchor_ = anchor;
  Rebuild();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 anchor) {
  if (anchor == connectedAnchor_) return;
  connectedAnchor_ = anchor;
  // With auto-configuration CreateJoint overwrites this value, so a rebuild would gain nothing.
  if (!autoConfigure_) Rebuild();
}

void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  if (native_->joint) native_->joint->EnableLimit(on);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
  limits_ = limits;
  if (native_->joint) {
    // Box2D needs lower <= upper, so swapped limits are sorted: min 30 and max -10 become -10 to
    // 30 degrees.
    const auto [lo, hi] = std::minmax(limits.min, limits.max);
    native_->joint->SetLimits(lo * mathf::kDeg2Rad, hi * mathf::kDeg2Rad);
  }
}

void HingeJoint2D::Rebuild() {
  if (!physics_ || !isActiveAndEnabled()) return;
  DestroyJoint();
  CreateJoint();
}

void HingeJoint2D::CreateJoint() {
  Rigidbody2D* own = attachedRigidbody();
  if (!own || !own->native().body) {
    log::Warning("HingeJoint2D on '{}' has no simulated Rigidbody2D", name());
    return;
  }
  Rigidbody2D* other = connectedBody_.get();
  // A set id without a usable body is refused, so a lost connection does not turn into a pin to
  // the world, which is what an empty id means.
  if (connectedBody_.id() && (!other || !other->native().body || other == own)) {
    log::Warning("HingeJoint2D on '{}': its connected body is gone", name());
    return;
  }
  // Box2D's bodyA is the connected end, so the joint angle is this body's turn.
  const Vec2 worldAnchor = transform().TransformPoint(anchor_);
  if (autoConfigure_) connectedAnchor_ = other ? other->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
  const Vec2 connectedWorld = other ? other->transform().TransformPoint(connectedAnchor_) : connectedAnchor_;
  const Affine2 otherFrame = other ? BodyFrame(other->transform()) : Affine2{};

  Physics2D::Impl& impl = physics_->impl();
  b2RevoluteJointDef def;
  def.bodyA = other ? other->native().body : impl.ground;
  def.bodyB = own->native().body;
  // Anchors are kept in transform space but Box2D takes them in the body's frame, so both go
  // through world space.
  def.localAnchorA = ToB2(otherFrame.Inverse().Apply(connectedWorld));
  def.localAnchorB = ToB2(BodyFrame(own->transform()).Inverse().Apply(worldAnchor));
  // Makes the present pose the joint's zero: with this body at 50 degrees and the other at 20, the
  // reference is 30, and the limits count from there.
  def.referenceAngle = (own->transform().rotation() - (other ? other->transform().rotation() : 0.f)) * mathf::kDeg2Rad;
  def.enableLimit = useLimits_;
  const auto [lo, hi] = std::minmax(limits_.min, limits_.max);
  def.lowerAngle = lo * mathf::kDeg2Rad;
  def.upperAngle = hi * mathf::kDeg2Rad;
  def.collideConnected = false;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);

  Native& n = *native_;
  n.joint = static_cast<b2RevoluteJoint*>(impl.world.CreateJoint(&def));
  n.body = own;
  n.connected = other;
  own->native().joints.push_back(this);
  if (other) other->native().joints.push_back(this);
  impl.joints.push_back(this);
}

void HingeJoint2D::DestroyJoint() {
  Native& n = *native_;
  // Without a joint there is nothing to unlink, which also covers a null physics_.
  if (!n.joint) return;
  Physics2D::Impl& impl = physics_->impl();
  impl.world.DestroyJoint(n.joint);
  n.joint = nullptr;
  std::erase(n.body->native().joints, this);
  if (n.connected) std::erase(n.connected->native().joints, this);
  n.body = n.connected = nullptr;
  std::erase(impl.joints, this);
}

void HingeJoint2D::CheckBreak(float invDt) {
  if (!native_->joint || !std::isfinite(breakForce_)) return;
  if (native_->joint->GetReactionForce(invDt).Length() <= breakForce_) return;
  // This erases the component from impl.joints, so the caller must not be iterating that list
  // directly.
  DestroyJoint();
  physics_->impl().brokenJoints.emplace_back(this);
  context().Destroy(*this);
}

}  // namespace engine
