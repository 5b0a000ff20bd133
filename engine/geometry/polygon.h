#pragma once
// Plane polygons: area and triangulation, shared by drawing (fills) and
// physics (convex pieces).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Twice the signed area: positive for a counter-clockwise outline.
float SignedArea2(std::span<const Vec2> outline);

/// True when `b` lies within `tolerance` of the line through a and c.
bool IsFlatCorner(Vec2 a, Vec2 b, Vec2 c, float tolerance);

/// Counter-clockwise triangles of a simple outline (convex or concave, either
/// winding) as index triples into it, by ear clipping that takes the best
/// shaped ear first. Corners flatter than `tolerance` are skipped; the last
/// point may repeat the first; a degenerate outline gives none.
std::vector<std::uint32_t> TriangulatePolygon(std::span<const Vec2> outline, float tolerance = 1e-6f);

}  // namespace engine
