#pragma once
// Splits a simple polygon (convex or concave, either winding) into triangles.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// Counter-clockwise triangles of `outline` as index triples into it (ear clipping). A
/// degenerate outline (fewer than 3 points, zero area) gives none; the last
/// point may repeat the first.
std::vector<std::uint32_t> TriangulatePolygon(std::span<const Vec2> outline);

/// Twice the signed area: positive for a counter-clockwise outline.
float SignedArea2(std::span<const Vec2> outline);

}  // namespace engine
