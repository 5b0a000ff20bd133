#pragma once
// A polyline with widths and colours blended from start to end. With a
// material whose main texture is dashes, the dashes tile along the line and
// scroll with the texture offset.

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  /// The points, in world space or in the object's local space.
  std::vector<Vec3> positions;
  /// True: points are world positions; false: local to this object.
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPosition(int index, Vec3 position);

  /// The line's triangles in world space.
  Mesh BuildMesh() const;
  void Draw(DrawContext& draw) override;
};

}  // namespace engine
