#pragma once
// What a procedural sprite draws with: filled shapes in the sprite's own
// units (1 unit = 1 world unit at scale 1), collected into one mesh.

#include <memory>
#include <span>

#include "engine/render/mesh.h"

namespace engine {

class SpriteCanvas {
 public:
  /// A simple polygon, convex or concave.
  void FillPolygon(std::span<const Vec2> outline, Color color);
  void FillRect(Vec2 min, Vec2 max, Color color);
  /// A rectangle with quarter-circle corners of `radius`, each of `perCorner` segments
  /// (0: as many as a circle of that radius in sprite units takes).
  void FillRoundedRect(Vec2 min, Vec2 max, float radius, Color color, int perCorner = 0);
  /// The border of that rectangle, `width` wide inward.
  void FillRoundedFrame(Vec2 min, Vec2 max, float radius, float width, Color color);
  void FillCircle(Vec2 center, float radius, Color color);
  /// The band between two radii.
  void FillRing(Vec2 center, float innerRadius, float outerRadius, Color color);
  /// A band of `width` centred on the outline; closed joins the last point to the first.
  void StrokePolyline(std::span<const Vec2> points, float width, Color color, bool closed);
  /// A band along a closed outline from `inner` inside it to `outer` outside, with mitred corners.
  void FillOutlineBand(std::span<const Vec2> outline, float inner, float outer, Color color);

  /// Where the sprite's shadow is drawn: under the sprite, shifted by its renderer's shadow offset.
  SpriteCanvas& shadow();

  const Mesh& mesh() const { return mesh_; }
  Mesh TakeMesh() { return std::move(mesh_); }
  /// The shadow's mesh (empty when nothing was drawn in it).
  Mesh TakeShadowMesh() { return shadow_ ? shadow_->TakeMesh() : Mesh{}; }

  /// Segments used for a full circle of this radius.
  static int CircleSegments(float radius);
  /// Segments enough for a quarter circle of this radius in pixels: no chord strays a
  /// quarter pixel from the arc.
  static int QuarterArcSegmentsForPixels(float radius);

 private:
  // A band between two straight sides (from start to end), in pieces of bounded length.
  void AddQuadStrip(Vec2 startA, Vec2 startB, Vec2 endA, Vec2 endB, Color color);

  Mesh mesh_;
  std::unique_ptr<SpriteCanvas> shadow_;
};

}  // namespace engine
