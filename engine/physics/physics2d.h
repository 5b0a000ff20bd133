#pragma once
// The 2D physics subsystem: one Box2D world per context, stepped at the fixed
// step, with the layer collision matrix and the world queries. Components
// (Rigidbody2D, the colliders, HingeJoint2D) are thin fronts over it.
//
// Units: world units are metres; angles are degrees.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"
#include "engine/fwd.h"

namespace engine {

struct Physics2DSettings {
  /// Acceleration of every body with gravity scale 1.
  Vec2 gravity{0, -9.81f};
  /// The physics step, seconds; written to Time::fixedDeltaTime.
  float fixedDeltaTime = 0.02f;
  /// Solver iterations of each step.
  int velocityIterations = 8;
  int positionIterations = 3;
};

/// Which colliders a query reports.
struct QueryFilter2D {
  /// Layers to report (bit n = layer n).
  std::uint32_t layerMask = 0xFFFFFFFFu;
  /// Report trigger colliders too.
  bool includeTriggers = true;
};

/// One collider crossed by a ray.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  /// Where the ray enters the collider, world space.
  Vec2 point{};
  /// The collider's surface normal there.
  Vec2 normal{};
  /// Distance from the ray's origin.
  float distance = 0;
  /// distance / the ray's length.
  float fraction = 0;
};

class Physics2D : public Subsystem {
 public:
  static constexpr int kLayerCount = 32;

  explicit Physics2D(Context& context, Physics2DSettings settings = {});
  ~Physics2D() override;

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  /// Steps the world, writes body poses back and delivers contacts and joint breaks.
  void FixedStep(float dt) override;

  /// Lets or stops colliders on layers a and b touching each other.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// True when layers a and b do not collide.
  bool GetIgnoreLayerCollision(int a, int b) const;
  /// Names a layer (0 is "Default").
  void SetLayerName(int layer, std::string name);
  /// The layer with this name, or -1.
  int NameToLayer(std::string_view name) const;
  /// The layer's name; empty when unnamed or out of range.
  const std::string& LayerToName(int layer) const;

  // Queries. Results come in a stable order: creation order of the colliders,
  // or distance for rays.
  /// Every collider containing the point.
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, QueryFilter2D filter = {});
  /// Every collider touching the circle.
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, QueryFilter2D filter = {});
  /// Every other collider touching this one.
  std::vector<Collider2D*> OverlapCollider(const Collider2D& collider, QueryFilter2D filter = {});
  /// Every collider along the ray, nearest first; one hit per collider.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter2D filter = {});
  /// Queries answered so far: what a caller's queries cost, counted for tests and benchmarks.
  std::uint64_t queryCount() const { return queryCount_; }

  /// Applies transform moves made since the last step to the bodies and colliders.
  /// Steps and queries do this themselves.
  void SyncTransforms();

  class Impl;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class HingeJoint2D;
  Impl& impl() { return *impl_; }

  std::unique_ptr<Impl> impl_;
  std::uint64_t queryCount_ = 0;
};

}  // namespace engine
