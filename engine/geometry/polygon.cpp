/*
 * Computes polygon areas and cuts outlines into triangles by clipping one corner at a time. The
 * sign of the area decides the order in which a ring of indices is filled, so the convexity and
 * inside tests can assume counter-clockwise corners. Each pass over the ring removes one corner,
 * flat or clipped, until three remain or no convex corner is left.
 */
#include "engine/geometry/polygon.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float tolerance) {
  return Cross(a, b, p) >= -tolerance && Cross(b, c, p) >= -tolerance && Cross(c, a, p) >= -tolerance;
}

}  // namespace

// Shoelace sum; the modulo closes the outline. The unit square (0,0), (1,0), (1,1), (0,1) adds 0 +
// 1 + 1 + 0 = 2.
float SignedArea2(std::span<const Vec2> outline) {
  float sum = 0;
  for (std::size_t i = 0, n = outline.size(); i < n; ++i) sum += Vec2::Cross(outline[i], outline[(i + 1) % n]);
  return sum;
}

// The cross product is the distance of b from the line times the length of a-c, so the tolerance
// is scaled by that length. The inner max keeps the bound above zero when a and c coincide.
bool IsFlatCorner(Vec2 a, Vec2 b, Vec2 c, float tolerance) {
  return std::fabs(Cross(a, b, c)) <= tolerance * std::max((c - a).Length(), tolerance);
}

std::vector<std::uint32_t> TriangulatePolygon(std::span<const Vec2> outline, float tolerance) {
  std::size_t n = outline.size();
  if (n >= 2 && outline.front() == outline.back()) --n;
  std::vector<std::uint32_t> out;
  if (n < 3) return out;
  const float area2 = SignedArea2(outline.first(n));
  if (std::fabs(area2) < 1e-9f) return out;

  // A counter-clockwise ring of indices.
  std::vector<std::uint32_t> ring(n);
  for (std::size_t i = 0; i < n; ++i) ring[i] = static_cast<std::uint32_t>(area2 > 0 ? i : n - 1 - i);
  const float insideTolerance = tolerance * tolerance;

  while (ring.size() > 3) {
    const std::size_t m = ring.size();
    auto at = [&](std::size_t k) { return outline[ring[k % m]]; };
    int best = -1, mostConvex = -1;
    float bestQuality = 0, mostConvexCross = 0;
    bool droppedFlat = false;
    for (std::size_t k = 0; k < m; ++k) {
      const Vec2 a = at(k + m - 1), b = at(k), c = at(k + 1);
      if (IsFlatCorner(a, b, c, tolerance)) {  // adds no area: drop the corner
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
        droppedFlat = true;
        break;
      }
      const float cross = Cross(a, b, c);
      if (cross <= 0) continue;
      if (cross > mostConvexCross) {
        mostConvexCross = cross;
        mostConvex = static_cast<int>(k);
      }
      bool ear = true;
      for (std::size_t j = 0; j < m && ear; ++j) {
        if (j == k || j == (k + m - 1) % m || j == (k + 1) % m) continue;
        const Vec2 p = at(j);
        // A repeated point that coincides with a corner would count as inside and block the ear.
        if (p == a || p == b || p == c) continue;
        ear = !InTriangle(p, a, b, c, insideTolerance);
      }
      if (!ear) continue;
      // Long thin ears are left for last, when there is no choice.
      const float longest = std::max({(b - a).SqrLength(), (c - b).SqrLength(), (a - c).SqrLength()});
      // Legs of 1 and 1 give 1/2, legs of 10 and 1 give 10/101, so the compact ear wins.
      const float quality = cross / longest;
      if (quality > bestQuality) {
        bestQuality = quality;
        best = static_cast<int>(k);
      }
    }
    // The erase made m and the candidate indices stale, so the scan starts again.
    if (droppedFlat) continue;
    if (best < 0) best = mostConvex;  // a self-touching outline has no clean ear
    if (best < 0) return out;         // nothing convex left: the rest has no area
    const auto k = static_cast<std::size_t>(best);
    out.insert(out.end(), {ring[(k + m - 1) % m], ring[k], ring[(k + 1) % m]});
    ring.erase(ring.begin() + best);
  }
  if (ring.size() == 3 && !IsFlatCorner(outline[ring[0]], outline[ring[1]], outline[ring[2]], tolerance))
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

}  // namespace engine
