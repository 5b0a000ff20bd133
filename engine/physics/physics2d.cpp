/*
 * Wraps one Box2D world: it feeds transform changes in, steps the world, writes poses back and
 * answers overlap and ray queries. Box2D calls Impl back during a step to filter fixture pairs and
 * to report contacts. These are only counted per collider pair, and DeliverContacts turns the net
 * change into events once the step is over, when game code may alter the world. Queries first sync
 * transforms, then gather fixtures, map them to colliders through the fixture's user data, and
 * filter, sort and deduplicate the result. Layer rules live in a symmetric table of 32 bit masks.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/internal/physics2d_impl.h"
#include "engine/util/log.h"

namespace engine {
namespace {

// Each fixture's user data must hold the address of its Collider2D: callers dereference the result
// without a null test.
Collider2D* ColliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Guards both array indexing and the bit shifts below, since shifting a 32-bit mask by 32 or more,
// or by a negative count, is undefined.
bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::kLayerCount; }

}  // namespace

// The scale is fixed at 1 because a Box2D body has only a position and an angle; the object's own
// scale is not part of this frame.
Affine2 BodyFrame(const Transform& transform) {
  return Affine2::Trs(transform.position().xy(), transform.rotation(), {1, 1});
}

// ---------------------------------------------------------------- world

Physics2D::Impl::Impl(const Physics2DSettings& s) : world(ToB2(s.gravity)), settings(s) {
  world.SetContactListener(this);
  world.SetContactFilter(this);
  b2BodyDef groundDef;
  // A default b2BodyDef gives a static body at the origin.
  ground = world.CreateBody(&groundDef);
  // All bits set means every layer starts out colliding with every layer, itself included.
  collidesWith.fill(0xFFFFFFFFu);
  layerNames[0] = "Default";
}

Physics2D::Physics2D(Context& context, Physics2DSettings settings)
    : Subsystem(context), impl_(std::make_unique<Impl>(settings)) {
  context.time.fixedDeltaTime = settings.fixedDeltaTime;
}

// Defined here, where Impl is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
Physics2D::~Physics2D() = default;

Vec2 Physics2D::gravity() const { return FromB2(impl_->world.GetGravity()); }
void Physics2D::SetGravity(Vec2 gravity) { impl_->world.SetGravity(ToB2(gravity)); }

// Compares global version counters with the last ones seen, so a call with nothing changed costs
// little. Layers and poses are tracked apart: a layer write alone refreshes layers and leaves the
// poses untouched.
void Physics2D::SyncTransforms() {
  Impl& impl = *impl_;
  // A collider takes its object's layer when attached; after that only a layer write moves it.
  const bool layersMoved = GameObject::LayerVersion() != impl.layersSeen;
  impl.layersSeen = GameObject::LayerVersion();
  if (impl.SyncedNow()) {
    if (layersMoved)
      for (Collider2D* collider : impl.colliders) collider->SyncLayer();
    return;
  }
  // Read before the loops, so that a transform written while they run shows up as a newer version
  // below.
  const std::uint64_t latest = Transform::LatestPoseVersion();
  for (Rigidbody2D* body : impl.bodies) body->SyncPose();
  for (Collider2D* collider : impl.colliders) {
    if (layersMoved) collider->SyncLayer();
    collider->SyncPose();
  }
  // False when a transform was written during the loops: the poses taken in may then already be
  // out of date.
  impl.synced = Transform::LatestPoseVersion() == latest;
  impl.syncedPose = latest;
}

// Tells whether a live body sits anywhere below another live body. Walking every ancestor chain is
// costly, so the answer is cached until the hierarchy version changes or nestingStale is set,
// which Rigidbody2D does whenever it creates or destroys its body.
bool Physics2D::Impl::BodiesNested() {
  const std::uint64_t hierarchy = Transform::HierarchyVersion();
  if (!nestingStale && nestingSeenAt == hierarchy) return bodiesNested;
  nestingStale = false;
  nestingSeenAt = hierarchy;
  bodiesNested = std::any_of(bodies.begin(), bodies.end(), [](Rigidbody2D* body) {
    for (const Transform* t = body->transform().parent(); t; t = t->parent())
      if (auto* outer = t->gameObject().GetComponent<Rigidbody2D>(); outer && outer->native().body) return true;
    return false;
  });
  return bodiesNested;
}

// The order matters: transforms go in before the step, BeginStep sets the velocities for
// MovePosition, EndStep restores them and writes poses out, and callbacks come last.
void Physics2D::FixedStep(float dt) {
  // A zero step would divide by zero, both in BeginStep and in the 1 / dt below.
  if (dt <= 0) return;
  Impl& impl = *impl_;
  // Done before Step so that contacts found here are already evaluated and solved in this step.
  if (impl.contactsToFind) impl.FindNewContacts();
  SyncTransforms();
  for (Rigidbody2D* body : impl.bodies) body->BeginStep(dt);
  impl.world.Step(dt, impl.settings.velocityIterations, impl.settings.positionIterations);
  // Must be read before EndStep, whose pose writes raise the version it depends on.
  const bool syncedBefore = impl.SyncedNow();
  for (Rigidbody2D* body : impl.bodies) body->EndStep();
  // The write-back stamps each moved body and its colliders with their new pose: all still
  // match, unless a moved body had another body below it.
  if (syncedBefore && !impl.BodiesNested()) impl.syncedPose = Transform::LatestPoseVersion();
  // A break takes only its own joint out of the list, and the next one moves into its place.
  for (std::size_t i = 0; i < impl.joints.size();) {
    HingeJoint2D* joint = impl.joints[i];
    joint->CheckBreak(1.f / dt);
    // Advances only if the same joint still stands at i. With joints {A, B, C} and B breaking at i
    // = 1, C moves to slot 1 and is checked next; the size test covers a break of the last joint.
    if (i < impl.joints.size() && impl.joints[i] == joint) ++i;
  }
  impl.DeliverContacts();
}

// ---------------------------------------------------------------- layers

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    log::Warning("IgnoreLayerCollision: layers {} and {} are not both in 0..31", a, b);
    return;
  }
  auto& m = impl_->collidesWith;
  if (ignore) {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  }
  // Box2D consults the filter when it creates a contact, so colliders on either layer must be
  // refiltered for the change to reach pairs already in contact.
  for (Collider2D* collider : impl_->colliders) {
    const int layer = collider->native().layer;
    if (layer == a || layer == b) collider->RefilterFixtures();
  }
}

// An out-of-range layer answers false, the same as a pair that collides.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return ((impl_->collidesWith[a] >> b) & 1u) == 0;
}

void Physics2D::SetLayerName(int layer, std::string name) {
  if (!ValidLayer(layer)) {
    log::Warning("SetLayerName: layer {} is not in 0..31", layer);
    return;
  }
  impl_->layerNames[layer] = std::move(name);
}

// When several layers share a name, the lowest number wins.
int Physics2D::NameToLayer(std::string_view name) const {
  // Unnamed layers hold an empty string, so without this test an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (impl_->layerNames[i] == name) return i;
  return -1;
}

const std::string& Physics2D::LayerToName(int layer) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNone;
  return ValidLayer(layer) ? impl_->layerNames[layer] : kNone;
}

// Box2D's contact filter callback. A pair passes only if the layer table allows it and neither
// collider excludes the other's layer; one side's exclusion is enough. With bit 4 set in a's
// excludeLayers and b on layer 4, the pair is refused whatever b says.
bool Physics2D::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  if (fa->IsSensor() && fb->IsSensor()) return false;  // Box2D would report trigger against trigger
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  const int la = a->native().layer, lb = b->native().layer;
  if (((collidesWith[la] >> lb) & 1u) == 0) return false;
  return ((a->excludeLayers() >> lb) & 1u) == 0 && ((b->excludeLayers() >> la) & 1u) == 0;
}

// ---------------------------------------------------------------- contacts

void Physics2D::Impl::FindNewContacts() {
  contactsToFind = false;
  // The world only hands out a const contact manager; the manager itself is its own mutable member.
  const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
}

// Orders by index, then generation, so two ids that share an index but differ in generation stay
// distinct keys.
bool Physics2D::Impl::PairKey::operator<(const PairKey& o) const {
  auto tie = [](const PairKey& k) { return std::tie(k.a.index, k.a.generation, k.b.index, k.b.generation); };
  return tie(*this) < tie(o);
}

// Finds or creates the state of a collider pair and queues it once for the next delivery. Contacts
// are per fixture and may name the colliders in either order.
Physics2D::Impl::PairState& Physics2D::Impl::Pair(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  PairKey key{a->id(), b->id()};
  // Puts the smaller id first, so (A, B) and (B, A) share one entry; the pointers are swapped
  // along to keep matching the key.
  if (PairKey{key.b, key.a} < key) {
    std::swap(key.a, key.b);
    std::swap(a, b);
  }
  auto [it, created] = pairs_.try_emplace(key);
  PairState& state = it->second;
  if (created) {
    state.a = a;
    state.b = b;
  }
  if (!state.dirty) {
    state.dirty = true;
    dirtyPairs_.push_back(key);
  }
  return state;
}

// Counts touching fixture pairs. If two pieces of one collider touch another, the count goes 0, 1,
// 2, and only the first contact records the kind and the point.
void Physics2D::Impl::BeginContact(b2Contact* contact) {
  PairState& state = Pair(contact);
  if (state.touching++ > 0) return;  // another piece of the same two colliders already touches
  state.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  state.pointCount = 0;
  // Sensor contacts carry no manifold points in Box2D, so a trigger pair keeps a point count of 0.
  if (!state.trigger) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    state.pointCount = contact->GetManifold()->pointCount;
    state.point = FromB2(manifold.points[0]);
  }
}

// Leaves the entry in place even at zero, because DeliverContacts still needs its `delivered` flag
// to decide whether an exit is due.
void Physics2D::Impl::EndContact(b2Contact* contact) {
  PairState& state = Pair(contact);
  if (state.touching > 0) --state.touching;
}

void Physics2D::Impl::DeliverContacts() {
  // Only the net change since the last delivery is reported: a contact that
  // Box2D ended and began again (a body type switch rebuilds contacts) is no event.
  std::vector<PendingEvent> events;
  // Taken out before any callback runs, so contacts changed by game code queue up for the next
  // delivery.
  const std::vector<PairKey> dirty = std::move(dirtyPairs_);
  dirtyPairs_.clear();
  for (const PairKey& key : dirty) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    PairState& s = it->second;
    s.dirty = false;
    const bool touching = s.touching > 0;
    // A pair that stays in touch but switches between trigger and solid gets an exit of the old
    // kind, then an enter of the new one. A pair that both began and ended since the last delivery
    // matches neither branch and yields no event.
    if (s.delivered && (!touching || s.trigger != s.deliveredTrigger)) {
      events.push_back({s.a, s.b, false, s.deliveredTrigger, 0, {}});
      s.delivered = false;
    }
    if (touching && !s.delivered) {
      events.push_back({s.a, s.b, true, s.trigger, s.pointCount, s.point});
      s.delivered = true;
      s.deliveredTrigger = s.trigger;
    }
    // The events hold their own references to the colliders, so the entry can go before they are
    // dispatched.
    if (!touching) pairs_.erase(it);
  }
  const std::vector<Ref<HingeJoint2D>> broken = std::move(brokenJoints);
  brokenJoints.clear();

  // Game code runs from here on and may change the world.
  for (const PendingEvent& event : events) Dispatch(event);
  for (const Ref<HingeJoint2D>& joint : broken)
    if (HingeJoint2D* j = joint.get()) j->OnJointBreak2D(*j);
}

namespace {

/// Components told about a contact of `self`: its object's, and its body's
/// object's when the collider sits on a child.
std::vector<Ref<Component>> Listeners(Collider2D& self) {
  // A snapshot of references: callbacks may add or remove components, which would upset a loop
  // over the live list.
  std::vector<Ref<Component>> out;
  auto add = [&out](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components()) out.emplace_back(c.get());
  };
  add(self.gameObject());
  // A body on the collider's own object is skipped, as its components were added above and would
  // otherwise hear the event twice.
  if (Rigidbody2D* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
    add(body->gameObject());
  return out;
}

}  // namespace

void Physics2D::Impl::Dispatch(const PendingEvent& event) {
  auto send = [&event](const Ref<Collider2D>& selfRef, const Ref<Collider2D>& otherRef) {
    for (const Ref<Component>& listener : Listeners(*selfRef)) {
      // Resolved afresh for each listener, because the previous callback may have destroyed any of
      // the three.
      Collider2D* self = selfRef.get();
      Collider2D* other = otherRef.get();
      Component* c = listener.get();
      if (!self || !other || !c) return;
      if (event.trigger) {
        event.enter ? c->OnTriggerEnter2D(*other) : c->OnTriggerExit2D(*other);
        continue;
      }
      Collision2D collision{other, self, other->attachedRigidbody(), &other->gameObject(), event.pointCount,
                            event.point};
      event.enter ? c->OnCollisionEnter2D(collision) : c->OnCollisionExit2D(collision);
    }
  };
  if (event.a && event.b) send(event.a, event.b);
  // Tested again, since the callbacks of the first side may have destroyed either collider.
  if (event.a && event.b) send(event.b, event.a);
}

// ---------------------------------------------------------------- queries

bool Physics2D::Impl::Accepts(const Collider2D& collider, const QueryFilter2D& filter) const {
  if (collider.isTrigger() && !filter.includeTriggers) return false;
  const int layer = collider.gameObject().layer();
  return ValidLayer(layer) && ((filter.layerMask >> layer) & 1u) != 0;
}

// A collider appears once per matching fixture. Sorting by creation sequence puts the repeats side
// by side, as std::unique requires: sequences 7, 3, 7 become 3, 7.
std::vector<Collider2D*> Physics2D::Impl::SortedUnique(std::vector<Collider2D*> found) const {
  std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) {
    return a->native().sequence < b->native().sequence;
  });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

namespace {

/// Fixtures whose bounds meet an AABB, tested exactly by `test`.
template <class Test>
class AabbQuery final : public b2QueryCallback {
 public:
  explicit AabbQuery(Test test) : test_(std::move(test)) {}
  bool ReportFixture(b2Fixture* fixture) override {
    // The broad phase works with enlarged boxes, so a reported fixture may still miss the shape;
    // `test_` has the final word.
    if (test_(fixture)) found.push_back(ColliderOf(fixture));
    // Returning false would end the query at this fixture.
    return true;
  }
  std::vector<Collider2D*> found;

 private:
  Test test_;
};

template <class Test>
std::vector<Collider2D*> QueryAabb(b2World& world, const b2AABB& box, Test test) {
  AabbQuery<Test> query(std::move(test));
  world.QueryAABB(&query, box);
  return std::move(query.found);
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, QueryFilter2D filter) {
  ++queryCount_;
  SyncTransforms();
  const b2Vec2 p = ToB2(point);
  b2AABB box;
  // The tree is searched by box, so the point becomes a tiny one; TestPoint then decides exactly.
  box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
  return impl_->SortedUnique(QueryAabb(impl_->world, box, [&](b2Fixture* f) {
    return impl_->Accepts(*ColliderOf(f), filter) && f->TestPoint(p);
  }));
}

namespace {

// Both child indices are 0, which fits shapes with a single child: circles, polygons and edges.
bool ShapesOverlap(const b2Shape& shape, const b2Transform& xf, const b2Fixture& fixture) {
  return b2TestOverlap(&shape, 0, fixture.GetShape(), 0, xf, fixture.GetBody()->GetTransform());
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, QueryFilter2D filter) {
  ++queryCount_;
  SyncTransforms();
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  // A negative radius counts as 0, which leaves a point test.
  circle.m_radius = std::max(radius, 0.f);
  b2Transform identity;
  // The centre is already in world space, so the circle needs no further transform.
  identity.SetIdentity();
  b2AABB box;
  circle.ComputeAABB(&box, identity, 0);
  return impl_->SortedUnique(QueryAabb(impl_->world, box, [&](b2Fixture* f) {
    return impl_->Accepts(*ColliderOf(f), filter) && ShapesOverlap(circle, identity, *f);
  }));
}

// Runs one box query per fixture of the collider and merges the hits, so a neighbour touching
// several pieces is found repeatedly until SortedUnique. A collider without fixtures finds
// nothing.
std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider, QueryFilter2D filter) {
  ++queryCount_;
  SyncTransforms();
  std::vector<Collider2D*> found;
  for (b2Fixture* mine : collider.native().fixtures) {
    const b2Transform& xf = mine->GetBody()->GetTransform();
    std::vector<Collider2D*> hits = QueryAabb(impl_->world, mine->GetAABB(0), [&](b2Fixture* f) {
      const Collider2D* other = ColliderOf(f);
      return other != &collider && impl_->Accepts(*other, filter) && ShapesOverlap(*mine->GetShape(), xf, *f);
    });
    found.insert(found.end(), hits.begin(), hits.end());
  }
  return impl_->SortedUnique(std::move(found));
}

namespace {

class RayQuery final : public b2RayCastCallback {
 public:
  // Keeps references only, so the filter and Impl must outlive the query object.
  RayQuery(const Physics2D::Impl& impl, const QueryFilter2D& filter) : impl_(impl), filter_(filter) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* collider = ColliderOf(fixture);
    if (!impl_.Accepts(*collider, filter_)) return -1;  // as if the fixture were not there
    hits.push_back({collider, FromB2(point), FromB2(normal), 0, fraction});
    // Returning `fraction` instead would clip the ray at this hit and lose those farther away.
    return 1;  // keep going: we want every hit
  }
  std::vector<RaycastHit2D> hits;

 private:
  const Physics2D::Impl& impl_;
  const QueryFilter2D& filter_;
};

}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter2D filter) {
  ++queryCount_;
  const Vec2 dir = direction.Normalized();
  // Written as !(distance > 0) so that NaN is rejected along with zero and negative lengths.
  if (!(distance > 0) || dir.SqrLength() == 0 || !std::isfinite(distance)) return {};  // Box2D needs a real segment
  SyncTransforms();
  RayQuery query(*impl_, filter);
  impl_->world.RayCast(&query, ToB2(origin), ToB2(origin + dir * distance));
  std::vector<RaycastHit2D> hits = std::move(query.hits);
  // Box2D reports hits in no particular order. Equal fractions fall back to creation sequence,
  // which keeps the result stable.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return a.collider->native().sequence < b.collider->native().sequence;
  });
  std::vector<RaycastHit2D> nearest;  // a collider of several pieces is hit once, where the ray enters
  // Hits are sorted by now, so the first one seen for a collider is its nearest and later ones are
  // dropped.
  for (RaycastHit2D& hit : hits) {
    if (std::any_of(nearest.begin(), nearest.end(), [&](const RaycastHit2D& h) { return h.collider == hit.collider; }))
      continue;
    // `dir` has unit length, so the fraction scales straight to world units: 0.25 of a 20 metre
    // ray is 5 metres.
    hit.distance = hit.fraction * distance;
    nearest.push_back(hit);
  }
  return nearest;
}

}  // namespace engine
