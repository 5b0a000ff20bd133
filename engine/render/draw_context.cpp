#include "engine/render/draw_context.h"

#include "engine/util/log.h"

namespace engine {

Color ColorTransform::Apply(Color c) const {
  return {mathf::Clamp01(c.r * multiply.r + add.r), mathf::Clamp01(c.g * multiply.g + add.g),
          mathf::Clamp01(c.b * multiply.b + add.b), mathf::Clamp01(c.a * multiply.a + add.a)};
}

ColorTransform ColorTransform::Then(const ColorTransform& next) const {
  const auto& m = next.multiply;
  return {{multiply.r * m.r, multiply.g * m.g, multiply.b * m.b, multiply.a * m.a},
          {add.r * m.r + next.add.r, add.g * m.g + next.add.g, add.b * m.b + next.add.b, add.a * m.a + next.add.a}};
}

ColorTransform ColorTransform::TowardRgb(Color target, float t) {
  t = mathf::Clamp01(t);
  return {{1 - t, 1 - t, 1 - t, 1}, {target.r * t, target.g * t, target.b * t, 0}};
}

ColorTransform ColorTransform::Solid(Color color, float alpha) {
  return {{0, 0, 0, alpha}, {color.r, color.g, color.b, 0}};
}

DrawContext::DrawContext(RenderBackend& backend, SpriteRegistry& sprites, const Affine2& worldToScreen,
                         float pixelsPerUnit, std::set<std::string, std::less<>>& warned)
    : backend_(backend), sprites_(sprites), worldToScreen_(worldToScreen), pixelsPerUnit_(pixelsPerUnit), warned_(warned) {}

void DrawContext::DrawMesh(const Mesh& mesh, const Affine2& localToWorld, const ColorTransform& shade) {
  if (mesh.empty()) return;
  const Affine2 toScreen = worldToScreen_ * localToWorld;
  vertices_.resize(mesh.positions.size());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i)
    vertices_[i] = {toScreen.Apply(mesh.positions[i]), shade.Apply(mesh.colors[i])};
  backend_.DrawTriangles(vertices_, mesh.indices);
}

void DrawContext::DrawText(std::string_view text, Vec2 worldAnchor, float worldHeight, bool bold, Color color,
                           TextAlign align) {
  TextDraw draw;
  draw.text = text;
  draw.pixelSize = worldHeight * pixelsPerUnit_;
  draw.bold = bold;
  draw.color = color;
  draw.anchor = worldToScreen_.Apply(worldAnchor);
  draw.align = align;
  backend_.DrawText(draw);
}

void DrawContext::WarnOnce(std::string_view key, std::string_view text) {
  if (warned_.insert(std::string(key)).second) log::Warning("{}", text);
}

}  // namespace engine
