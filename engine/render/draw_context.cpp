/*
 * Turns world-space meshes and text into screen-space backend calls, and skips those whose box
 * misses the screen or the current clip. Colour changes are held as one multiply and one add per
 * channel, so a chain of them folds into a single transform before it reaches the vertices. The
 * vertex buffer is shared by successive mesh draws.
 */
#include "engine/render/draw_context.h"

#include <algorithm>

#include "engine/util/log.h"

namespace engine {

Color ColorTransform::Apply(Color c) const {
  return {mathf::Clamp01(c.r * multiply.r + add.r), mathf::Clamp01(c.g * multiply.g + add.g),
          mathf::Clamp01(c.b * multiply.b + add.b), mathf::Clamp01(c.a * multiply.a + add.a)};
}

// Expands (in * m1 + a1) * m2 + a2 into in * (m1 * m2) + (a1 * m2 + a2). Nothing is clamped
// between the two steps, so an intermediate value above 1 carries into the second.
ColorTransform ColorTransform::Then(const ColorTransform& next) const {
  const auto& m = next.multiply;
  return {{multiply.r * m.r, multiply.g * m.g, multiply.b * m.b, multiply.a * m.a},
          {add.r * m.r + next.add.r, add.g * m.g + next.add.g, add.b * m.b + next.add.b, add.a * m.a + next.add.a}};
}

ColorTransform ColorTransform::TowardRgb(Color target, float t) {
  t = mathf::Clamp01(t);
  // A linear blend: channel 0.8 toward 0.4 at t = 0.25 gives 0.8 * 0.75 + 0.4 * 0.25 = 0.7. Alpha
  // is multiplied by 1 and gains 0, so it passes through.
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
  // Starts at the first vertex, not at zero, which would stretch the box to the screen's corner;
  // the empty check above makes front() valid.
  Bounds2 box{toScreen.Apply(mesh.positions.front()), toScreen.Apply(mesh.positions.front())};
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vec2 p = toScreen.Apply(mesh.positions[i]);
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    vertices_[i].position = p;
  }
  if (!Visible(box)) return;
  // Shading waits until the mesh is known to be visible. `colors` needs an entry for each
  // position.
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) vertices_[i].color = shade.Apply(mesh.colors[i]);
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
  // A generous box around the line, measured without a font.
  const Vec2 size = EstimateTextSize(text, draw.pixelSize) * 1.5f;
  // How much of the width lies left of the anchor: for a 100 pixel box 0, 50 or 100 when aligned
  // left, centre or right.
  const float left = align == TextAlign::kLeft ? 0.f : align == TextAlign::kCenter ? size.x * 0.5f : size.x;
  if (!Visible({{draw.anchor.x - left, draw.anchor.y - size.y * 0.5f}, {draw.anchor.x - left + size.x, draw.anchor.y + size.y * 0.5f}}))
    return;
  backend_.DrawText(draw);
}

bool DrawContext::Visible(const Bounds2& box) const {
  const ScreenSize screen = backend_.size();
  ScreenRect area{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  // The clip replaces the screen area and is not intersected with it.
  if (clip_) area = *clip_;
  return box.max.x >= area.x && box.min.x <= area.x + area.width && box.max.y >= area.y &&
         box.min.y <= area.y + area.height;
}

void DrawContext::WarnOnce(std::string_view key, std::string_view text) {
  // insert() reports true only for a new key. The set is the caller's, so keys outlast this
  // context.
  if (warned_.insert(std::string(key)).second) log::Warning("{}", text);
}

}  // namespace engine
