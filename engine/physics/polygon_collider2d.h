#pragma once
// A collider made of outline paths: each path is a simple polygon, convex or
// not, split into convex pieces once when it is set.

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  /// Number of paths.
  int pathCount() const { return static_cast<int>(paths_.size()); }
  /// Grows or shrinks the path list; new paths are empty.
  void SetPathCount(int count);
  /// The outline of one path, local space; empty when out of range.
  const std::vector<Vec2>& GetPath(int index) const;
  /// Sets one path (growing the list to reach it); either winding.
  void SetPath(int index, std::vector<Vec2> points);

 protected:
  void BuildShapes(const Affine2& toBody, Shapes& out) const override;

 private:
  struct Path {
    std::vector<Vec2> points;
    std::vector<std::vector<Vec2>> pieces;  // convex, local space
  };
  std::vector<Path> paths_;
};

}  // namespace engine
