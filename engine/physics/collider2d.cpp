/*
 * Turns a collider component into Box2D fixtures and keeps them matched to the object's transform,
 * layer and settings. Attach builds the fixtures on the nearest body up the tree, or on the static
 * ground body, and DestroyFixtures undoes exactly that. A change of geometry goes through Rebuild,
 * which runs both, while trigger and layer changes keep the fixtures and only filter them again.
 * The attached flag in the native state tells the other methods whether Attach has run.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/physics/internal/convex_decomposition.h"
#include "engine/physics/internal/physics2d_impl.h"
#include "engine/util/log.h"

namespace engine {
namespace {

// The tolerance absorbs float rounding: a collider riding on its body gets a slightly different
// map at each new pose, and an exact comparison would rebuild it each time.
bool SameMap(const Affine2& x, const Affine2& y) {
  constexpr float kEps = 1e-5f;
  return std::fabs(x.a - y.a) <= kEps && std::fabs(x.b - y.b) <= kEps && std::fabs(x.c - y.c) <= kEps &&
         std::fabs(x.d - y.d) <= kEps && std::fabs(x.tx - y.tx) <= kEps && std::fabs(x.ty - y.ty) <= kEps;
}

/// A Box2D polygon from a convex outline; false for one Box2D would weld into
/// a line or a point (it would put a 2x2 box in its place), or too thin to solve.
bool ToNativePolygon(const std::vector<Vec2>& outline, b2PolygonShape& out) {
  b2Vec2 points[b2_maxPolygonVertices];
  int count = 0;
  constexpr float kWeld = 0.5f * b2_linearSlop;  // Box2D's own welding distance
  for (Vec2 p : outline) {
    const b2Vec2 v = ToB2(p);
    if (std::any_of(points, points + count, [&](const b2Vec2& q) { return b2DistanceSquared(v, q) < kWeld * kWeld; }))
      continue;
    // Tested after the welding check, so a repeated point in a full outline is still skipped, and
    // a distinct one too many cannot overrun the array.
    if (count == b2_maxPolygonVertices) return false;
    points[count++] = v;
  }
  if (count < 3) return false;
  std::vector<Vec2> welded;
  for (int i = 0; i < count; ++i) welded.push_back(FromB2(points[i]));
  // With Box2D's default slop of 0.005, a 2 by 0.004 rectangle has area 0.008 over a longest edge
  // of 2, so its thickness is 0.004 and it is refused.
  if (Thickness(welded) < b2_linearSlop) return false;
  out.Set(points, count);
  return true;
}

}  // namespace

Collider2D::Collider2D() : native_(std::make_unique<Native>()) {}
Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
  physics_ = context().GetSubsystem<Physics2D>();
  if (!physics_) {
    log::Error("{} collider: the context has no Physics2D", name());
    return;
  }
  Physics2D::Impl& impl = physics_->impl();
  // Zero means no number yet, as nextSequence starts at 1. The number survives disabling, so query
  // order does not change when a collider is enabled again.
  if (native_->sequence == 0) native_->sequence = impl.nextSequence++;
  impl.colliders.push_back(this);
  Attach();
}

void Collider2D::OnDisable() {
  if (!physics_) return;
  DestroyFixtures();
  std::erase(physics_->impl().colliders, this);
}

Rigidbody2D* Collider2D::NearestBody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* body = t->gameObject().GetComponent<Rigidbody2D>(); body && body->native().body) return body;
  return nullptr;
}

// BodyFrame carries no scale, so the object's scale stays in the result. For a body at (3, 0),
// unrotated and scaled by 2, its own local point (1, 0) is (5, 0) in the world and (2, 0) in the
// body frame.
Affine2 Collider2D::ToBody(const Rigidbody2D* body) const {
  const Affine2& world = transform().World();
  return body ? BodyFrame(body->transform()).Inverse() * world : world;
}

void Collider2D::Attach() {
  Physics2D::Impl& impl = physics_->impl();
  Native& n = *native_;
  n.body = NearestBody();
  n.toBody = ToBody(n.body);
  n.knownPose = transform().poseVersion();
  n.layer = std::clamp(gameObject().layer(), 0, Physics2D::kLayerCount - 1);
  // Set even if each shape below is refused, so a later ShapeChanged can still rebuild the
  // collider.
  n.attached = true;
  b2Body* body = n.body ? n.body->native().body : impl.ground;

  Shapes shapes;
  BuildShapes(n.toBody, shapes);
  b2FixtureDef def;
  def.density = 1;
  def.isSensor = isTrigger_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  for (const Shapes::Circle& c : shapes.circles) {
    // Written as a negation so that a NaN radius is skipped too.
    if (!(c.radius > 0)) continue;
    b2CircleShape circle;
    circle.m_p = ToB2(c.center);
    circle.m_radius = c.radius;
    // CreateFixture clones the shape, so a local is enough.
    def.shape = &circle;
    n.fixtures.push_back(body->CreateFixture(&def));
  }
  for (const std::vector<Vec2>& outline : shapes.polygons) {
    b2PolygonShape polygon;
    if (!ToNativePolygon(outline, polygon)) continue;
    def.shape = &polygon;
    n.fixtures.push_back(body->CreateFixture(&def));
  }
  if (n.body) {
    n.body->native().colliders.push_back(this);
    n.body->ApplyMass();
  }
}

void Collider2D::DestroyFixtures() {
  Native& n = *native_;
  if (!n.attached) return;
  b2Body* body = n.body ? n.body->native().body : physics_->impl().ground;
  for (b2Fixture* fixture : n.fixtures) body->DestroyFixture(fixture);
  n.fixtures.clear();
  if (n.body) {
    std::erase(n.body->native().colliders, this);
    n.body->ApplyMass();
  }
  n.body = nullptr;
  n.attached = false;
}

// Attach looks up the body afresh, so this also moves the collider to a new body after
// re-parenting.
void Collider2D::Rebuild() {
  DestroyFixtures();
  Attach();
}

// While detached there is nothing to rebuild; the next Attach reads the new values.
void Collider2D::ShapeChanged() {
  if (native_->attached) Rebuild();
}

void Collider2D::RefilterFixtures() {
  for (b2Fixture* fixture : native_->fixtures) fixture->Refilter();
}

void Collider2D::SyncLayer() {
  Native& n = *native_;
  const int layer = std::clamp(gameObject().layer(), 0, Physics2D::kLayerCount - 1);
  if (layer != n.layer) {
    n.layer = layer;
    RefilterFixtures();
  }
}

void Collider2D::SyncPose() {
  Native& n = *native_;
  const std::uint64_t version = transform().poseVersion();
  if (version == n.knownPose) return;
  n.knownPose = version;
  // Moved, scaled or re-parented relative to its body: the shape is rebuilt.
  Rigidbody2D* body = NearestBody();
  // A collider moving along with its body keeps its fixtures, since the relative map is unchanged.
  // On the ground the map is the world transform itself, so a move beyond the tolerance rebuilds.
  if (body != n.body || !SameMap(ToBody(body), n.toBody)) Rebuild();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  for (b2Fixture* fixture : native_->fixtures) fixture->SetSensor(trigger);
  RefilterFixtures();  // trigger against trigger is filtered out
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetExcludeLayers(std::uint32_t mask) {
  if (mask == excludeLayers_) return;
  excludeLayers_ = mask;
  RefilterFixtures();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return native_->attached ? native_->body : nullptr; }

bool Collider2D::OverlapPoint(Vec2 point) const {
  if (!native_->attached) return false;
  physics_->SyncTransforms();
  const b2Vec2 p = ToB2(point);
  return std::any_of(native_->fixtures.begin(), native_->fixtures.end(),
                     [&](const b2Fixture* f) { return f->TestPoint(p); });
}

}  // namespace engine
