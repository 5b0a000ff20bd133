#pragma once
// Base of the 2D colliders: the shape of the nearest body up the tree, or of
// the static world when there is none.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/fwd.h"

namespace engine {

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  /// A trigger reports overlaps and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  /// Shift of the shape in the object's local space.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  /// Layers this collider never touches, whatever the layer matrix says.
  std::uint32_t excludeLayers() const { return excludeLayers_; }
  void SetExcludeLayers(std::uint32_t mask);

  /// The body this collider is part of; null when it belongs to the static world.
  Rigidbody2D* attachedRigidbody() const;
  /// True when the world point lies inside the collider (false while disabled).
  bool OverlapPoint(Vec2 point) const;

  void OnEnable() override;
  void OnDisable() override;

  /// Internal: this component's state inside the physics module.
  struct Native;
  Native& native() { return *native_; }
  const Native& native() const { return *native_; }

 protected:
  Collider2D();

  /// The convex pieces of a collider, in its body's frame.
  struct Shapes {
    struct Circle {
      Vec2 center;
      float radius;
    };
    std::vector<Circle> circles;
    /// Convex outlines of at most 8 vertices.
    std::vector<std::vector<Vec2>> polygons;
  };
  /// Appends the shape, mapped by `toBody` from the object's local space.
  virtual void BuildShapes(const Affine2& toBody, Shapes& out) const = 0;
  /// Rebuilds the shape after a change of its parameters.
  void ShapeChanged();

 private:
  friend class Physics2D;
  friend class Rigidbody2D;
  /// The nearest simulated body from this object up, or null.
  Rigidbody2D* NearestBody() const;
  Affine2 ToBody(const Rigidbody2D* body) const;
  void Attach();
  void DestroyFixtures();
  void Rebuild();
  void RefilterFixtures();
  void SyncLayer();
  void SyncPose();

  Physics2D* physics_ = nullptr;
  std::unique_ptr<Native> native_;
  bool isTrigger_ = false;
  Vec2 offset_{};
  std::uint32_t excludeLayers_ = 0;
};

}  // namespace engine
