/*
 * Clips a mesh triangle by triangle. Each triangle is cut against the four sides of the box in
 * turn, and the convex polygon that is left goes out as a fan of new triangles, with its own
 * vertices rather than shared ones.
 */
#include "engine/ui/mesh_clip.h"

#include <vector>

namespace engine {

namespace {

struct ClipVertex {
  Vec2 p;
  Color c;
};

// Keeps the part of a convex polygon where side(p) >= 0 (Sutherland-Hodgman, one edge).
template <class Side>
void ClipAgainst(std::vector<ClipVertex>& poly, Side side) {
  if (poly.empty()) return;
  std::vector<ClipVertex> out;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const ClipVertex& a = poly[i];
    // The modulo joins the last vertex to the first.
    const ClipVertex& b = poly[(i + 1) % poly.size()];
    const float sa = side(a.p), sb = side(b.p);
    if (sa >= 0) out.push_back(a);
    if ((sa >= 0) != (sb >= 0)) {
      // The two sides differ in sign here, so the divisor is never zero: sa = 3 and sb = -1 cut at
      // t = 0.75.
      const float t = sa / (sa - sb);
      out.push_back({Vec2::Lerp(a.p, b.p, t), Color::Lerp(a.c, b.c, t)});
    }
  }
  poly = std::move(out);
}

}  // namespace

Mesh ClipMesh(const Mesh& mesh, const Bounds2& box) {
  Mesh out;
  std::vector<ClipVertex> poly;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    poly.clear();
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t v = mesh.indices[i + k];
      poly.push_back({mesh.positions[v], mesh.colors[v]});
    }
    ClipAgainst(poly, [&](Vec2 p) { return p.x - box.min.x; });
    ClipAgainst(poly, [&](Vec2 p) { return box.max.x - p.x; });
    ClipAgainst(poly, [&](Vec2 p) { return p.y - box.min.y; });
    ClipAgainst(poly, [&](Vec2 p) { return box.max.y - p.y; });
    // Nothing with an area is left inside the box.
    if (poly.size() < 3) continue;
    const std::uint32_t first = out.AddVertex(poly[0].p, poly[0].c);
    std::uint32_t previous = out.AddVertex(poly[1].p, poly[1].c);
    for (std::size_t k = 2; k < poly.size(); ++k) {
      const std::uint32_t next = out.AddVertex(poly[k].p, poly[k].c);
      // A polygon 0-1-2-3 becomes 0-1-2 and 0-2-3, which keeps the winding.
      out.AddTriangle(first, previous, next);
      previous = next;
    }
  }
  return out;
}

}  // namespace engine
