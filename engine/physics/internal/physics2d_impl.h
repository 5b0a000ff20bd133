#pragma once
// Box2D behind the physics components: the world with its contact listener
// and filter, and the native state each component keeps. Only the physics
// module's .cpp files include this header.

#include <box2d/box2d.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

/// The frame of a body at its object's pose: position and rotation, no scale.
Affine2 BodyFrame(const Transform& transform);

struct Rigidbody2D::Native {
  b2Body* body = nullptr;
  std::vector<Collider2D*> colliders;  // attached to this body
  std::vector<HingeJoint2D*> joints;   // joints using this body at either end
  std::uint64_t knownPose = 0;         // the transform's pose version the body matches
  bool moving = false;                 // MovePosition in flight
  Vec2 moveTarget{};
  b2Vec2 velocityBeforeMove{};
};

struct Collider2D::Native {
  bool attached = false;
  Rigidbody2D* body = nullptr;  // null: the static ground body
  std::vector<b2Fixture*> fixtures;
  Affine2 toBody{};             // object local space -> body frame, as built
  std::uint64_t knownPose = 0;  // the transform's pose version the fixtures match
  int layer = 0;                // the object's layer the filter last saw
  std::uint64_t sequence = 0;   // creation order: the order of query results
};

struct HingeJoint2D::Native {
  b2RevoluteJoint* joint = nullptr;
  Rigidbody2D* body = nullptr;       // this end
  Rigidbody2D* connected = nullptr;  // the other end; null for the world
};

class Physics2D::Impl final : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Impl(const Physics2DSettings& settings);

  b2World world;
  b2Body* ground = nullptr;
  Physics2DSettings settings;
  std::array<std::uint32_t, kLayerCount> collidesWith{};  // bit b of [a]: a touches b
  std::array<std::string, kLayerCount> layerNames{};
  std::uint64_t nextSequence = 1;

  std::vector<Rigidbody2D*> bodies;     // with a Box2D body, in creation order
  std::vector<Collider2D*> colliders;   // enabled, in enable order
  std::vector<HingeJoint2D*> joints;    // with a Box2D joint
  std::vector<Ref<HingeJoint2D>> brokenJoints;  // to announce after the step

  // Every body and collider matched its transform when the newest pose version was
  // `syncedPose`: while no transform has moved since, the pose checks would find nothing.
  bool synced = false;
  std::uint64_t syncedPose = 0;
  bool SyncedNow() const { return synced && syncedPose == Transform::LatestPoseVersion(); }
  // Every collider's filter had its object's layer when the layers' version was this.
  std::uint64_t layersSeen = 0;

  /// A body below another: the outer one's write-back moves the inner one's pose.
  bool BodiesNested();
  // Set when a body joins or leaves; with the hierarchy's version, when to look again.
  bool nestingStale = true;
  bool bodiesNested = false;
  std::uint64_t nestingSeenAt = 0;

  /// Pairs up the proxies Box2D touched before the next step, not at its end, so
  /// contacts it dropped come back within one step. Once for every body that changed
  /// its type since the last step: a board freeing ten plates at once pairs up once.
  void FindNewContactsBeforeTheStep() { contactsToFind = true; }
  void FindNewContacts();
  bool contactsToFind = false;

  // Contacts, gathered per collider pair and delivered after the step.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void DeliverContacts();

  bool Accepts(const Collider2D& collider, const QueryFilter2D& filter) const;
  std::vector<Collider2D*> SortedUnique(std::vector<Collider2D*> found) const;

 private:
  struct PairKey {
    ObjectId a, b;
    bool operator<(const PairKey& o) const;
  };
  struct PairState {
    Ref<Collider2D> a, b;
    int touching = 0;           // touching fixture contacts now
    bool trigger = false;       // a trigger pair (as of its last begin)
    bool delivered = false;     // the last delivered event was an enter
    bool deliveredTrigger = false;
    bool dirty = false;
    int pointCount = 0;
    Vec2 point{};
  };
  struct PendingEvent {
    Ref<Collider2D> a, b;
    bool enter;
    bool trigger;
    int pointCount;
    Vec2 point;
  };
  PairState& Pair(b2Contact* contact);
  static void Dispatch(const PendingEvent& event);

  std::map<PairKey, PairState> pairs_;
  std::vector<PairKey> dirtyPairs_;
};

}  // namespace engine
