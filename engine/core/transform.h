#pragma once
// Position, rotation and scale of a game object, and its place in the tree.
//
// The game is 2D: rotation is an angle about z in degrees; z of the position
// is kept for ordering and passed through. Children are kept in sibling order,
// which is also their draw and hit-test order.

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/fwd.h"

namespace engine {

/// A 2D affine map: [a c tx; b d ty] applied to (x, y).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// Maps a point.
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// Maps a direction: no translation.
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// This map after `o`.
  Affine2 operator*(const Affine2& o) const;
  /// The inverse map; the identity when there is none (a zero scale).
  Affine2 Inverse() const;
  /// Scale by `s`, then rotate by `degrees`, then move by `t`.
  static Affine2 Trs(Vec2 t, float degrees, Vec2 s);
};

class Transform : public Object {
 public:
  /// The transform of `owner`; each game object makes its own.
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}
  ~Transform() override;

  /// The game object it places.
  GameObject& gameObject() const { return *gameObject_; }

  // Local pose, relative to the parent.
  /// Position in the parent's space.
  Vec3 localPosition() const { return localPosition_; }
  /// Places it in the parent's space.
  void SetLocalPosition(Vec3 p);
  /// Local rotation about z, degrees.
  float localRotation() const { return localRotation_; }
  /// Turns it to `degrees` about z, relative to the parent.
  void SetLocalRotation(float degrees);
  /// The local rotation as angles: only z turns.
  Vec3 localEulerAngles() const { return {0, 0, localRotation_}; }
  /// Sets the local rotation from the z angle.
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(e.z); }
  /// Scale relative to the parent.
  Vec3 localScale() const { return localScale_; }
  /// Sets the scale relative to the parent.
  void SetLocalScale(Vec3 s);

  // World pose.
  /// World position; z adds up the tree.
  Vec3 position() const;
  /// Places it in the world, whatever its parent.
  void SetPosition(Vec3 p);
  /// World rotation about z, degrees.
  float rotation() const;
  /// Turns it to `degrees` in the world.
  void SetRotation(float degrees);
  /// Places and turns it in the world's plane at once (one change of its pose, not two);
  /// its depth stays. A body's write-back, which knows no depth.
  void SetPlanarPose(Vec2 p, float degrees);
  /// The world rotation as angles: only z turns.
  Vec3 eulerAngles() const { return {0, 0, rotation()}; }
  /// Sets the world rotation from the z angle.
  void SetEulerAngles(Vec3 e) { SetRotation(e.z); }
  /// The product of the scales up the tree (exact without rotation and skew).
  Vec3 lossyScale() const;

  /// Local point to world.
  Vec2 TransformPoint(Vec2 local) const { return World().Apply(local); }
  /// World point to local.
  Vec2 InverseTransformPoint(Vec2 world) const { return World().Inverse().Apply(world); }
  /// Local direction to world (rotation and scale, no translation).
  Vec2 TransformVector(Vec2 v) const { return World().ApplyVector(v); }
  /// The local-to-world map.
  const Affine2& World() const;

  /// Moves by `delta` in world space.
  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  /// Turns it by `degrees` more about z.
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

  // Tree.
  /// Its parent, or null for a scene root.
  Transform* parent() const { return parent_; }
  /// Re-parents; with `worldPositionStays` the world pose is kept, else the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  /// Number of direct children.
  int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at `index` in sibling order, or null out of range.
  Transform* GetChild(int index) const;
  /// The direct children in sibling order.
  const std::vector<Transform*>& children() const { return children_; }
  /// Its place among its siblings (or the scene's roots).
  int GetSiblingIndex() const;
  /// Moves it to `index` among its siblings; out of range, to the end.
  void SetSiblingIndex(int index);
  /// Moves it first among its siblings.
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// Moves it last among its siblings.
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  /// The descendant at a '/'-separated path of names, or null.
  Transform* Find(std::string_view path) const;
  /// True when `ancestor` is itself or above it in the tree.
  bool IsChildOf(const Transform& ancestor) const;
  /// The topmost transform above it (itself for a root).
  Transform& root();

  /// Bumped on every change of this transform's world pose (itself or an ancestor).
  std::uint64_t poseVersion() const;
  /// The newest pose version of any transform: unchanged, no transform has moved.
  static std::uint64_t LatestPoseVersion();
  /// Bumped on every re-parent of any transform.
  static std::uint64_t HierarchyVersion();

 private:
  friend class GameObject;
  friend class Context;
  void MarkDirty();
  void MarkSubtreeDirty();
  /// The local position that puts it at world position `p`.
  Vec3 LocalPositionOf(Vec3 p) const;
  void Detach();

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  mutable Affine2 world_{};
  mutable bool dirty_ = true;
  mutable std::uint64_t poseVersion_ = 0;
};

}  // namespace engine
