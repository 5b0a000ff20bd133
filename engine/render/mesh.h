#pragma once
// Coloured triangles: what every procedural sprite, line and particle is
// drawn as before it reaches a backend.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// An axis-aligned box.
struct Bounds2 {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct Mesh {
  std::vector<Vec2> positions;
  std::vector<Color> colors;
  /// Three indices a triangle.
  std::vector<std::uint32_t> indices;

  bool empty() const { return indices.empty(); }
  /// Adds a vertex and returns its index.
  std::uint32_t AddVertex(Vec2 p, Color c);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  /// Appends another mesh's triangles.
  void Append(const Mesh& other);
  /// The box around every vertex (zero at the origin for an empty mesh).
  Bounds2 ComputeBounds() const;
};

}  // namespace engine
