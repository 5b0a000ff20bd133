#pragma once
// Splits a simple polygon outline (convex or concave, either winding) into
// convex pieces a physics engine accepts: ear clipping into triangles, then
// merging neighbours while the union stays convex and small enough.

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/geometry/polygon.h"

namespace engine {

struct ConvexDecompositionSettings {
  /// Most vertices of one piece (Box2D's b2_maxPolygonVertices).
  int maxVertices = 8;
  /// Points closer than this are one point; pieces thinner than it are dropped.
  float weldDistance = 0.0025f;
};

/// Counter-clockwise convex pieces covering the outline; empty for a degenerate outline.
std::vector<std::vector<Vec2>> DecomposeConvex(std::span<const Vec2> outline,
                                               ConvexDecompositionSettings settings = {});

/// A convex piece's area over its longest edge: how thin it is.
float Thickness(std::span<const Vec2> convex);

}  // namespace engine
