/*
 * Keeps each outline together with its convex pieces, so the costly split happens only in SetPath,
 * and BuildShapes merely maps the stored pieces into the body's frame.
 */
#include "engine/physics/polygon_collider2d.h"

#include <box2d/b2_common.h>

#include "engine/physics/internal/convex_decomposition.h"

namespace engine {

void PolygonCollider2D::SetPathCount(int count) {
  if (count < 0 || count == pathCount()) return;
  paths_.resize(static_cast<std::size_t>(count));
  ShapeChanged();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
  static const std::vector<Vec2> kNone;
  return index >= 0 && index < pathCount() ? paths_[static_cast<std::size_t>(index)].points : kNone;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
  if (index < 0) return;
  // Setting path 2 on an empty collider makes three paths, the first two empty.
  if (index >= pathCount()) paths_.resize(static_cast<std::size_t>(index) + 1);
  Path& path = paths_[static_cast<std::size_t>(index)];
  // Must run before the points are moved away on the next line.
  path.pieces = DecomposeConvex(points, {b2_maxPolygonVertices, b2_linearSlop});
  path.points = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, Shapes& out) const {
  const Vec2 o = offset();
  for (const Path& path : paths_)
    for (const std::vector<Vec2>& piece : path.pieces) {
      std::vector<Vec2>& mapped = out.polygons.emplace_back();
      // The offset is in the object's local space, so it is added before the transform.
      for (Vec2 p : piece) mapped.push_back(toBody.Apply(p + o));
    }
}

}  // namespace engine
