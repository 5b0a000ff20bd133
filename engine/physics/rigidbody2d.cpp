#include "engine/physics/rigidbody2d.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/physics/internal/physics2d_impl.h"
#include "engine/util/log.h"

namespace engine {
namespace {

b2BodyType NativeType(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

}  // namespace

Rigidbody2D::Rigidbody2D() : native_(std::make_unique<Native>()) {}
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
  physics_ = context().GetSubsystem<Physics2D>();
  if (!physics_) {
    log::Error("Rigidbody2D on '{}': the context has no Physics2D", name());
    return;
  }
  Physics2D::Impl& impl = physics_->impl();
  b2BodyDef def;
  def.type = NativeType(type_);
  def.position = ToB2(transform().position().xy());
  def.angle = transform().rotation() * mathf::kDeg2Rad;
  def.linearVelocity = ToB2(velocity_);
  def.angularVelocity = angularVelocity_ * mathf::kDeg2Rad;
  def.gravityScale = gravityScale_;
  def.enabled = simulated_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  native_->body = impl.world.CreateBody(&def);
  native_->knownPose = transform().poseVersion();
  impl.bodies.push_back(this);
  impl.nestingStale = true;
  ApplyMass();

  // Colliders below that belonged to an outer body or to the world now move with this one.
  for (Collider2D* collider : gameObject().GetComponentsInChildren<Collider2D>())
    if (collider->native().attached && collider->NearestBody() == this) collider->Rebuild();
  for (HingeJoint2D* hinge : gameObject().GetComponents<HingeJoint2D>()) hinge->Rebuild();
}

void Rigidbody2D::OnDisable() {
  if (!physics_ || !native_->body) return;
  Physics2D::Impl& impl = physics_->impl();
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  // Box2D would free the joints and fixtures with the body: let their owners let go first.
  const std::vector<HingeJoint2D*> joints = native_->joints;
  for (HingeJoint2D* hinge : joints) hinge->DestroyJoint();
  const std::vector<Collider2D*> colliders = native_->colliders;
  for (Collider2D* collider : colliders) collider->DestroyFixtures();
  impl.world.DestroyBody(native_->body);
  native_->body = nullptr;
  std::erase(impl.bodies, this);
  impl.nestingStale = true;
  // Only this body went away (not its whole object): its colliders go to the next body up.
  if (gameObject().activeInHierarchy())
    for (Collider2D* collider : colliders)
      if (collider->isActiveAndEnabled()) collider->Attach();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;  // Box2D would drop and rebuild every contact of the body
  type_ = type;
  if (!native_->body) return;
  native_->body->SetType(NativeType(type));
  ApplyMass();
  // Box2D dropped the body's contacts: without this they would be missing for
  // one step, and a trigger would hear the body leave and come back.
  physics_->impl().FindNewContactsBeforeTheStep();
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  simulated_ = simulated;
  if (native_->body) native_->body->SetEnabled(simulated);
}

Vec2 Rigidbody2D::velocity() const {
  return native_->body ? FromB2(native_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (native_->body) native_->body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return native_->body ? native_->body->GetAngularVelocity() * mathf::kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (native_->body) native_->body->SetAngularVelocity(degreesPerSecond * mathf::kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (native_->body) native_->body->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = std::max(mass, 1e-6f);
  ApplyMass();
}

void Rigidbody2D::ApplyMass() {
  b2Body* body = native_->body;
  if (!body || body->GetType() != b2_dynamicBody) return;
  // Box2D derives the mass from the shapes' density; keep their inertia's
  // distribution and scale it to the mass we were given.
  body->ResetMassData();
  b2MassData data;
  body->GetMassData(&data);
  if (data.mass > 0) data.I *= mass_ / data.mass;
  data.mass = mass_;
  body->SetMassData(&data);
}

Vec2 Rigidbody2D::position() const {
  return native_->body ? FromB2(native_->body->GetPosition()) : transform().position().xy();
}

float Rigidbody2D::rotation() const {
  return native_->body ? native_->body->GetAngle() * mathf::kRad2Deg : transform().rotation();
}

bool Rigidbody2D::IsAwake() const { return native_->body && native_->body->IsAwake(); }

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  b2Body* body = native_->body;
  if (!body) return;
  if (mode == ForceMode2D::Impulse)
    body->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode) {
  b2Body* body = native_->body;
  if (!body) return;
  if (mode == ForceMode2D::Impulse)
    body->ApplyLinearImpulse(ToB2(force), ToB2(position), true);
  else
    body->ApplyForce(ToB2(force), ToB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  b2Body* body = native_->body;
  if (!body) return;
  if (mode == ForceMode2D::Impulse)
    body->ApplyAngularImpulse(torque, true);
  else
    body->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
  if (!native_->body) return;
  native_->moving = true;
  native_->moveTarget = position;
}

void Rigidbody2D::SyncPose() {
  const std::uint64_t version = transform().poseVersion();
  if (version == native_->knownPose) return;
  native_->knownPose = version;
  // Moved by its transform: a teleport, and the body wakes up to notice.
  native_->body->SetTransform(ToB2(transform().position().xy()), transform().rotation() * mathf::kDeg2Rad);
  native_->body->SetAwake(true);
}

void Rigidbody2D::BeginStep(float dt) {
  if (!native_->moving) return;
  b2Body* body = native_->body;
  native_->velocityBeforeMove = body->GetLinearVelocity();
  body->SetLinearVelocity(ToB2((native_->moveTarget - FromB2(body->GetPosition())) / dt));
  body->SetAwake(true);
}

void Rigidbody2D::EndStep() {
  b2Body* body = native_->body;
  if (native_->moving) {
    body->SetLinearVelocity(native_->velocityBeforeMove);
    native_->moving = false;
  }
  if (body->GetType() == b2_staticBody || !body->IsAwake()) return;
  Transform& t = transform();
  t.SetPlanarPose(FromB2(body->GetPosition()), body->GetAngle() * mathf::kRad2Deg);
  native_->knownPose = Transform::LatestPoseVersion();  // the move just made is the newest
  // Its colliders sit below it, and its pose is now the newest: theirs is the same version.
  for (Collider2D* collider : native_->colliders) collider->native().knownPose = native_->knownPose;
}

}  // namespace engine
