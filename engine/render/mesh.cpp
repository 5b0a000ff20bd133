/*
 * Builds indexed triangle lists, keeping one colour for each position; AddVertex hands out the
 * indices that AddTriangle expects.
 */
#include "engine/render/mesh.h"

#include <algorithm>

namespace engine {

std::uint32_t Mesh::AddVertex(Vec2 p, Color c) {
  positions.push_back(p);
  colors.push_back(c);
  return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

// The other mesh counts its vertices from 0, so its indices shift by the count already here: after
// 4 vertices, its 0, 1, 2 become 4, 5, 6.
void Mesh::Append(const Mesh& other) {
  const auto base = static_cast<std::uint32_t>(positions.size());
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  colors.insert(colors.end(), other.colors.begin(), other.colors.end());
  for (const std::uint32_t i : other.indices) indices.push_back(base + i);
}

// Starts from the first vertex, so the origin is not drawn into the box.
Bounds2 Mesh::ComputeBounds() const {
  if (positions.empty()) return {};
  Bounds2 b{positions.front(), positions.front()};
  for (const Vec2 p : positions) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

}  // namespace engine
