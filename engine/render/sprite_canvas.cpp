/*
 * Turns filled and stroked 2D shapes into coloured triangles appended to one mesh. Rectangles go
 * through the polygon path, strokes and outline bands through strips of short quads, and round
 * shapes place vertices on arcs around their centres. Each call only adds to the mesh, so later
 * shapes come after earlier ones, and new indices are offset by the vertices already there.
 */
#include "engine/render/sprite_canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/geometry/polygon.h"

namespace engine {

// 48 segments per unit of radius, within 16 to 64: radius 0.5 gives 24, radius 2 hits the cap.
int SpriteCanvas::CircleSegments(float radius) { return std::clamp(static_cast<int>(radius * 48.f), 16, 64); }

int SpriteCanvas::QuarterArcSegmentsForPixels(float radius) {
  constexpr float kStray = 0.25f;
  // Here the whole arc lies within the allowed stray, and a tiny radius would take acos outside
  // its domain.
  if (radius <= kStray) return 1;
  // A chord of angle a strays r(1 - cos(a/2)) from its arc.
  const float widest = 2 * std::acos(1 - kStray / radius);
  // For radius 10 the widest angle is about 0.448 radians; a quarter turn of 1.571 divided by it
  // is 3.5, so 4 segments.
  return std::clamp(static_cast<int>(std::ceil(mathf::kPi / 2 / widest)), 1, 16);
}

namespace {

// Convex means that the cross products of neighbouring edges never change sign; straight corners
// give 0 and are passed over. Only turns are tested, so the outline must not cross itself.
bool IsConvex(std::span<const Vec2> outline) {
  const std::size_t n = outline.size();
  float turn = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % n], c = outline[(i + 2) % n];
    const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (cross * turn < 0) return false;
    if (cross != 0) turn = cross;
  }
  return true;
}

// A convex outline as a zigzag strip from both ends of the list: the triangles lie across
// the shape, not as a fan of slivers, so their boxes (what a rasteriser walks) stay small.
std::vector<std::uint32_t> ZigzagTriangles(std::size_t n) {
  std::vector<std::uint32_t> tris;
  // Needs at least three points, which FillPolygon ensures. Five points give (0,1,4), (1,3,4),
  // (1,2,3): always n - 2 triangles, with the outline's own winding.
  std::uint32_t lo = 0, hi = static_cast<std::uint32_t>(n - 1);
  for (bool fromLow = true; hi > lo + 1; fromLow = !fromLow) {
    if (fromLow) {
      tris.insert(tris.end(), {lo, lo + 1, hi});
      ++lo;
    } else {
      tris.insert(tris.end(), {lo, hi - 1, hi});
      --hi;
    }
  }
  return tris;
}

}  // namespace

void SpriteCanvas::FillPolygon(std::span<const Vec2> outline, Color color) {
  if (outline.size() < 3) return;
  const auto tris = IsConvex(outline) ? ZigzagTriangles(outline.size()) : TriangulatePolygon(outline);
  // Checked before any vertex is added, so an outline without triangles leaves the mesh untouched.
  if (tris.empty()) return;
  // The triangles number the outline's points from 0; base shifts them to where those points land
  // in the mesh.
  const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
  for (const Vec2 p : outline) mesh_.AddVertex(p, color);
  for (const std::uint32_t i : tris) mesh_.indices.push_back(base + i);
}

void SpriteCanvas::FillRect(Vec2 min, Vec2 max, Color color) {
  const Vec2 quad[] = {min, {max.x, min.y}, max, {min.x, max.y}};
  FillPolygon(quad, color);
}

void SpriteCanvas::FillRoundedRect(Vec2 min, Vec2 max, float radius, Color color, int perCorner) {
  // Half the shorter side is the most that keeps opposite corners from overlapping.
  radius = std::clamp(radius, 0.f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
  if (radius <= 0) return FillRect(min, max, color);
  // Three bands and four corner fans: no long thin triangle spans the shape, and the
  // bands are rectangles a backend can fill directly.
  FillRect({min.x + radius, min.y}, {max.x - radius, max.y}, color);
  FillRect({min.x, min.y + radius}, {min.x + radius, max.y - radius}, color);
  FillRect({max.x - radius, min.y + radius}, {max.x, max.y - radius}, color);
  if (perCorner <= 0) perCorner = std::max(2, CircleSegments(radius) / 4);
  const Vec2 centers[] = {{max.x - radius, min.y + radius}, {max.x - radius, max.y - radius},
                          {min.x + radius, max.y - radius}, {min.x + radius, min.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    const std::uint32_t c = mesh_.AddVertex(centers[corner], color);
    for (int k = 0; k <= perCorner; ++k) {
      // The centres are listed to match the sweep: corner 0, at max x and min y, goes from -90 to
      // 0 degrees, corner 2 from 90 to 180.
      const float angle = (-90.f + 90.f * corner + 90.f * k / perCorner) * mathf::kDeg2Rad;
      mesh_.AddVertex(centers[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius, color);
    }
    // The arc has perCorner + 1 points starting at c + 1, so the last triangle ends on the last of
    // them.
    for (int k = 0; k < perCorner; ++k) mesh_.AddTriangle(c, c + 1 + k, c + 2 + k);
  }
}

void SpriteCanvas::FillRoundedFrame(Vec2 min, Vec2 max, float radius, float width, Color color) {
  radius = std::clamp(radius, 0.f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
  // A band no wider than the radius keeps the inner arc's radius from going negative; a square
  // frame is limited by half its shorter side.
  width = std::clamp(width, 0.f, radius > 0 ? radius : std::min(max.x - min.x, max.y - min.y) * 0.5f);
  // Four straight sides between the corners, then the corners as quarter rings.
  const float corner = std::max(radius, width);
  FillRect({min.x + corner, min.y}, {max.x - corner, min.y + width}, color);
  FillRect({min.x + corner, max.y - width}, {max.x - corner, max.y}, color);
  FillRect({min.x, min.y + corner}, {min.x + width, max.y - corner}, color);
  FillRect({max.x - width, min.y + corner}, {max.x, max.y - corner}, color);
  // With square corners the sides stop one width short of each corner, and four squares fill the
  // gaps.
  if (radius <= 0) {
    for (const Vec2 at : {min, Vec2{max.x - width, min.y}, Vec2{max.x - width, max.y - width}, Vec2{min.x, max.y - width}})
      FillRect(at, at + Vec2{width, width}, color);
    return;
  }
  const int perCorner = std::max(2, CircleSegments(radius) / 4);
  const Vec2 centers[] = {{max.x - radius, min.y + radius}, {max.x - radius, max.y - radius},
                          {min.x + radius, max.y - radius}, {min.x + radius, min.y + radius}};
  for (int c = 0; c < 4; ++c) {
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (int k = 0; k <= perCorner; ++k) {
      const float angle = (-90.f + 90.f * c + 90.f * k / perCorner) * mathf::kDeg2Rad;
      const Vec2 dir{std::cos(angle), std::sin(angle)};
      mesh_.AddVertex(centers[c] + dir * (radius - width), color);
      mesh_.AddVertex(centers[c] + dir * radius, color);
    }
    for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(perCorner); ++k) {
      // Inner and outer points alternate: segment 1 of a corner uses inner 2 and 4, outer 3 and 5,
      // counted from base.
      const std::uint32_t i0 = base + 2 * k, o0 = i0 + 1, i1 = i0 + 2, o1 = i0 + 3;
      mesh_.AddTriangle(i0, o0, o1);
      mesh_.AddTriangle(i0, o1, i1);
    }
  }
}

void SpriteCanvas::FillCircle(Vec2 center, float radius, Color color) {
  const int segments = CircleSegments(radius);
  const std::uint32_t c = mesh_.AddVertex(center, color);
  const std::uint32_t first = c + 1;
  for (int k = 0; k < segments; ++k) {
    const float angle = 2 * mathf::kPi * k / segments;
    mesh_.AddVertex(center + Vec2{std::cos(angle), std::sin(angle)} * radius, color);
  }
  // The modulo joins the last point to the first, so no point is stored twice.
  for (int k = 0; k < segments; ++k)
    mesh_.AddTriangle(c, first + k, first + (k + 1) % segments);
}

void SpriteCanvas::FillRing(Vec2 center, float innerRadius, float outerRadius, Color color) {
  const int segments = CircleSegments(outerRadius);
  const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
  for (int k = 0; k < segments; ++k) {
    const float angle = 2 * mathf::kPi * k / segments;
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    mesh_.AddVertex(center + dir * innerRadius, color);
    mesh_.AddVertex(center + dir * outerRadius, color);
  }
  for (int k = 0; k < segments; ++k) {
    const std::uint32_t i0 = base + 2 * k, o0 = i0 + 1;
    // With 16 segments, the last one joins points 30 and 31 back to 0 and 1, counted from base.
    const std::uint32_t i1 = base + 2 * ((k + 1) % segments), o1 = i1 + 1;
    mesh_.AddTriangle(i0, o0, o1);
    mesh_.AddTriangle(i0, o1, i1);
  }
}

// Draws a quad per segment and a circle on each join. A closed line of 4 points has 4 segments, an
// open one has 3 and keeps flat ends, as its first and last points get no circle.
void SpriteCanvas::StrokePolyline(std::span<const Vec2> points, float width, Color color, bool closed) {
  const std::size_t n = points.size();
  if (n < 2) return;
  const std::size_t segments = closed ? n : n - 1;
  const float half = width * 0.5f;
  for (std::size_t s = 0; s < segments; ++s) {
    const Vec2 a = points[s], b = points[(s + 1) % n];
    const Vec2 dir = (b - a).Normalized();
    const Vec2 normal{-dir.y * half, dir.x * half};
    AddQuadStrip(a + normal, a - normal, b + normal, b - normal, color);
  }
  // Round joins hide the notches between segments.
  for (std::size_t k = closed ? 0 : 1; k < (closed ? n : n - 1); ++k) FillCircle(points[k], half, color);
}

// inner and outer are distances to either side of the outline, so the band is their sum wide. The
// sign of the area tells the winding, so either direction works.
void SpriteCanvas::FillOutlineBand(std::span<const Vec2> outline, float inner, float outer, Color color) {
  const std::size_t n = outline.size();
  if (n < 3) return;
  float twiceArea = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % n];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  const float outward = twiceArea >= 0 ? 1.f : -1.f;  // counter-clockwise outlines have their outside on the right
  std::vector<Vec2> corners;  // inside and outside of each corner, in turn
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 prev = outline[(i + n - 1) % n], p = outline[i], next = outline[(i + 1) % n];
    const Vec2 d0 = (p - prev).Normalized(), d1 = (next - p).Normalized();
    const Vec2 n0{d0.y * outward, -d0.x * outward}, n1{d1.y * outward, -d1.x * outward};
    // The mitre points midway between both edges' normals. Dividing by its dot with one normal
    // keeps the width along the edges: at a right angle the dot is 0.707, so the offset grows by
    // 1.414.
    const Vec2 miter = (n0 + n1).Normalized();
    // Sharp corners would throw the mitre far out: keep it within three widths.
    const float stretch = std::min(3.f, 1.f / std::max(1e-3f, Vec2::Dot(miter, n1)));
    corners.push_back(p - miter * (inner * stretch));
    corners.push_back(p + miter * (outer * stretch));
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t next = (i + 1) % n;
    // Even entries lie inside, odd ones outside; the modulo closes the band.
    AddQuadStrip(corners[2 * i + 1], corners[2 * i], corners[2 * next + 1], corners[2 * next], color);
  }
}

// Splits the quad along its longer side into pieces that share their edges: a length of 1.2 gives
// 3 pieces, with 8 vertices and 6 triangles. A zero length still gives one piece.
void SpriteCanvas::AddQuadStrip(Vec2 startA, Vec2 startB, Vec2 endA, Vec2 endB, Color color) {
  // A rasteriser walks each triangle's box: a long slanted band in one piece would cost
  // the square of its length.
  constexpr float kPieceLength = 0.5f;
  const float length = std::max((endA - startA).Length(), (endB - startB).Length());
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / kPieceLength)));
  std::uint32_t a0 = mesh_.AddVertex(startA, color), b0 = mesh_.AddVertex(startB, color);
  for (int k = 1; k <= pieces; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(pieces);
    const std::uint32_t a1 = mesh_.AddVertex(startA + (endA - startA) * t, color);
    const std::uint32_t b1 = mesh_.AddVertex(startB + (endB - startB) * t, color);
    mesh_.AddTriangle(a0, b0, b1);
    mesh_.AddTriangle(a0, b1, a1);
    a0 = a1;
    b0 = b1;
  }
}

// Made on the first call; later calls return the same canvas while shadow_ is set.
SpriteCanvas& SpriteCanvas::shadow() {
  if (!shadow_) shadow_ = std::make_unique<SpriteCanvas>();
  return *shadow_;
}

}  // namespace engine
