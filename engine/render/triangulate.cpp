#include "engine/render/triangulate.h"

#include <cmath>

namespace engine {

float SignedArea2(std::span<const Vec2> outline) {
  float sum = 0;
  for (std::size_t i = 0, n = outline.size(); i < n; ++i) sum += Vec2::Cross(outline[i], outline[(i + 1) % n]);
  return sum;
}

namespace {

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise triangle; points on an edge count as inside so that a
  // vertex touching the ear blocks it.
  return Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 && Vec2::Cross(a - c, p - c) >= 0;
}

}  // namespace

std::vector<std::uint32_t> TriangulatePolygon(std::span<const Vec2> outline) {
  std::size_t n = outline.size();
  if (n >= 2 && outline.front() == outline.back()) --n;
  std::vector<std::uint32_t> out;
  if (n < 3) return out;
  const float area2 = SignedArea2(outline.first(n));
  if (std::fabs(area2) < 1e-9f) return out;

  // Work on a counter-clockwise ring of indices.
  std::vector<std::uint32_t> ring(n);
  for (std::size_t i = 0; i < n; ++i) ring[i] = static_cast<std::uint32_t>(area2 > 0 ? i : n - 1 - i);

  std::size_t guard = 0;
  std::size_t i = 0;
  while (ring.size() > 3 && guard < ring.size()) {
    const std::size_t m = ring.size();
    const std::uint32_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
    const Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
    bool ear = Vec2::Cross(b - a, c - b) > 0;  // convex corner
    for (std::size_t k = 0; ear && k < m; ++k) {
      const std::uint32_t ip = ring[k];
      if (ip == ia || ip == ib || ip == ic) continue;
      const Vec2 p = outline[ip];
      if (p == a || p == b || p == c) continue;
      if (InTriangle(p, a, b, c)) ear = false;
    }
    if (ear) {
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
      guard = 0;
      if (i >= ring.size()) i = 0;
    } else {
      ++guard;
      i = (i + 1) % m;
    }
  }
  // A self-touching outline can leave no ear: give up on the remainder rather than loop.
  if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

}  // namespace engine
