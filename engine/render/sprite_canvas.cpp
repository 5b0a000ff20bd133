#include "engine/render/sprite_canvas.h"

#include <algorithm>
#include <vector>

#include "engine/geometry/polygon.h"

namespace engine {

int SpriteCanvas::CircleSegments(float radius) { return std::clamp(static_cast<int>(radius * 48.f), 16, 64); }

void SpriteCanvas::FillPolygon(std::span<const Vec2> outline, Color color) {
  const auto tris = TriangulatePolygon(outline);
  if (tris.empty()) return;
  const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
  for (const Vec2 p : outline) mesh_.AddVertex(p, color);
  for (const std::uint32_t i : tris) mesh_.indices.push_back(base + i);
}

void SpriteCanvas::FillRect(Vec2 min, Vec2 max, Color color) {
  const Vec2 quad[] = {min, {max.x, min.y}, max, {min.x, max.y}};
  FillPolygon(quad, color);
}

void SpriteCanvas::FillRoundedRect(Vec2 min, Vec2 max, float radius, Color color) {
  radius = std::clamp(radius, 0.f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
  if (radius <= 0) return FillRect(min, max, color);
  // Three bands and four corner fans: no long thin triangle spans the shape, and the
  // bands are rectangles a backend can fill directly.
  FillRect({min.x + radius, min.y}, {max.x - radius, max.y}, color);
  FillRect({min.x, min.y + radius}, {min.x + radius, max.y - radius}, color);
  FillRect({max.x - radius, min.y + radius}, {max.x, max.y - radius}, color);
  const int perCorner = std::max(2, CircleSegments(radius) / 4);
  const Vec2 centers[] = {{max.x - radius, min.y + radius}, {max.x - radius, max.y - radius},
                          {min.x + radius, max.y - radius}, {min.x + radius, min.y + radius}};
  for (int corner = 0; corner < 4; ++corner) {
    const std::uint32_t c = mesh_.AddVertex(centers[corner], color);
    for (int k = 0; k <= perCorner; ++k) {
      const float angle = (-90.f + 90.f * corner + 90.f * k / perCorner) * mathf::kDeg2Rad;
      mesh_.AddVertex(centers[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius, color);
    }
    for (int k = 0; k < perCorner; ++k) mesh_.AddTriangle(c, c + 1 + k, c + 2 + k);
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
    const std::uint32_t i1 = base + 2 * ((k + 1) % segments), o1 = i1 + 1;
    mesh_.AddTriangle(i0, o0, o1);
    mesh_.AddTriangle(i0, o1, i1);
  }
}

void SpriteCanvas::StrokePolyline(std::span<const Vec2> points, float width, Color color, bool closed) {
  const std::size_t n = points.size();
  if (n < 2) return;
  const std::size_t segments = closed ? n : n - 1;
  const float half = width * 0.5f;
  for (std::size_t s = 0; s < segments; ++s) {
    const Vec2 a = points[s], b = points[(s + 1) % n];
    const Vec2 dir = (b - a).Normalized();
    const Vec2 normal{-dir.y * half, dir.x * half};
    const std::uint32_t v0 = mesh_.AddVertex(a + normal, color);
    const std::uint32_t v1 = mesh_.AddVertex(a - normal, color);
    const std::uint32_t v2 = mesh_.AddVertex(b - normal, color);
    const std::uint32_t v3 = mesh_.AddVertex(b + normal, color);
    mesh_.AddTriangle(v0, v1, v2);
    mesh_.AddTriangle(v0, v2, v3);
  }
  // Round joins hide the notches between segments.
  for (std::size_t k = closed ? 0 : 1; k < (closed ? n : n - 1); ++k) FillCircle(points[k], half, color);
}

void SpriteCanvas::FillOutlineBand(std::span<const Vec2> outline, float inner, float outer, Color color) {
  const std::size_t n = outline.size();
  if (n < 3) return;
  float twiceArea = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % n];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  const float outward = twiceArea >= 0 ? 1.f : -1.f;  // counter-clockwise outlines have their outside on the right
  const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 prev = outline[(i + n - 1) % n], p = outline[i], next = outline[(i + 1) % n];
    const Vec2 d0 = (p - prev).Normalized(), d1 = (next - p).Normalized();
    const Vec2 n0{d0.y * outward, -d0.x * outward}, n1{d1.y * outward, -d1.x * outward};
    const Vec2 miter = (n0 + n1).Normalized();
    // Sharp corners would throw the mitre far out: keep it within three widths.
    const float stretch = std::min(3.f, 1.f / std::max(1e-3f, Vec2::Dot(miter, n1)));
    mesh_.AddVertex(p - miter * (inner * stretch), color);
    mesh_.AddVertex(p + miter * (outer * stretch), color);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t i0 = base + 2 * static_cast<std::uint32_t>(i), o0 = i0 + 1;
    const std::uint32_t i1 = base + 2 * static_cast<std::uint32_t>((i + 1) % n), o1 = i1 + 1;
    mesh_.AddTriangle(i0, o0, o1);
    mesh_.AddTriangle(i0, o1, i1);
  }
}

SpriteCanvas& SpriteCanvas::shadow() {
  if (!shadow_) shadow_ = std::make_unique<SpriteCanvas>();
  return *shadow_;
}

}  // namespace engine
