/*
 * Turns a polyline into coloured quads, two triangles a piece. BuildMesh measures the whole line
 * first, then walks its segments, handing either the full segment or its dashes to one lambda that
 * blends width and colour by distance from the start. Draw rebuilds the mesh on each call, so
 * changed points or material settings show at the next draw.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace engine {

namespace {
// A texture tiled more finely than this along a line is drawn solid.
constexpr float kMaxDashPieces = 4096;
}  // namespace

// An index outside the list is ignored; the list does not grow.
void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

Mesh LineRenderer::BuildMesh() const {
  Mesh mesh;
  if (positions.size() < 2) return mesh;
  std::vector<Vec2> points;
  points.reserve(positions.size());
  for (const Vec3& p : positions) points.push_back(useWorldSpace ? p.xy() : transform().TransformPoint(p.xy()));

  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += Vec2::Distance(points[i - 1], points[i]);
  // Coincident points add up to no length, and the blend below divides by it.
  if (total <= 0) return mesh;

  // A texture unit holds two pieces, one on and one off: scale 2 over length 10 counts 40.
  const bool dashed = material && material->mainTexture == kDashTexture &&
                      std::fabs(material->mainTextureScale.x) * total * 2 <= kMaxDashPieces;
  const float scale = dashed ? material->mainTextureScale.x : 0;
  const float offset = dashed ? material->mainTextureOffset.x : 0;

  auto emitPiece = [&](Vec2 a, Vec2 b, float da, float db) {
    const Vec2 dir = (b - a).Normalized();
    const Vec2 n{-dir.y, dir.x};
    const float ta = da / total, tb = db / total;
    const float wa = mathf::Lerp(startWidth, endWidth, ta) * 0.5f, wb = mathf::Lerp(startWidth, endWidth, tb) * 0.5f;
    const Color ca = Color::Lerp(startColor, endColor, ta), cb = Color::Lerp(startColor, endColor, tb);
    const auto v0 = mesh.AddVertex(a + n * wa, ca), v1 = mesh.AddVertex(a - n * wa, ca);
    const auto v2 = mesh.AddVertex(b - n * wb, cb), v3 = mesh.AddVertex(b + n * wb, cb);
    mesh.AddTriangle(v0, v1, v2);
    mesh.AddTriangle(v0, v2, v3);
  };

  float along = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec2 a = points[i - 1], b = points[i];
    const float len = Vec2::Distance(a, b);
    if (len <= 0) continue;
    if (!dashed || scale == 0) {
      emitPiece(a, b, along, along + len);
    } else {
      // Texture coordinate u = distance * scale + offset; a dash is on where frac(u) < 0.5.
      const float u0 = along * scale + offset, u1 = (along + len) * scale + offset;
      const float lo = std::min(u0, u1), hi = std::max(u0, u1);
      auto distanceAt = [&](float u) { return (u - offset) / scale - along; };
      float prev = lo;
      // Steps through the half-unit borders of u and judges each piece by its middle. For u from 0
      // to 1.25 the pieces end at 0.5, 1 and 1.25; the first and last are drawn.
      for (float k = std::floor(lo * 2) + 1; prev < hi; k += 1) {
        const float next = std::min(k / 2, hi);
        const float mid = (prev + next) * 0.5f;
        if (mid - std::floor(mid) < 0.5f) {
          const float da = distanceAt(prev), db = distanceAt(next);
          emitPiece(Vec2::Lerp(a, b, da / len), Vec2::Lerp(a, b, db / len), along + da, along + db);
        }
        prev = next;
      }
    }
    // Carried across segments, so dashes and blending continue around corners.
    along += len;
  }
  return mesh;
}

void LineRenderer::Draw(DrawContext& draw) {
  const Mesh mesh = BuildMesh();
  // The points are already in world space, hence the identity transform.
  draw.DrawMesh(mesh, Affine2{}, ColorTransform::Tint(materialColor()));
}

}  // namespace engine
