/*
 * Maps a sprite's mesh, or a unit square when no sprite is found, onto the element's rect. The
 * plain case hands the shared mesh and the map straight to the painter. Scrolling or a partial
 * fill works on a placed copy, scrolled first and cut afterwards, so the fill's edge stays still
 * while the drawing moves behind it.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/render/renderer_2d.h"
#include "engine/ui/mesh_clip.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace engine {

namespace {

// Built on first use and shared from then on; its corners match the box Draw assumes when there is
// no sprite.
const Mesh& UnitQuad() {
  static const Mesh quad = [] {
    Mesh m;
    const std::uint32_t a = m.AddVertex({-0.5f, -0.5f}, Color::White()), b = m.AddVertex({0.5f, -0.5f}, Color::White());
    const std::uint32_t c = m.AddVertex({0.5f, 0.5f}, Color::White()), d = m.AddVertex({-0.5f, 0.5f}, Color::White());
    m.AddTriangle(a, b, c);
    m.AddTriangle(a, c, d);
    return m;
  }();
  return quad;
}

// The map that puts a drawing's box over the rect.
Affine2 Fit(const Bounds2& drawing, const Bounds2& rect, bool preserveAspect) {
  const Vec2 from = drawing.size(), to = rect.size();
  // A drawing with no extent along an axis gets scale 0 there instead of a division by zero.
  Vec2 scale{from.x > 0 ? to.x / from.x : 0, from.y > 0 ? to.y / from.y : 0};
  // The smaller scale fits both axes: a 2 x 1 drawing in a 100 x 100 rect is scaled by 50, to 100
  // x 50.
  if (preserveAspect) scale.x = scale.y = std::min(scale.x, scale.y);
  const Vec2 c = drawing.center(), target = rect.center();
  return {scale.x, 0, 0, scale.y, target.x - c.x * scale.x, target.y - c.y * scale.y};
}

Mesh Transformed(const Mesh& mesh, const Affine2& map) {
  Mesh out = mesh;
  for (Vec2& p : out.positions) p = map.Apply(p);
  return out;
}

// The part of the rect a fill keeps.
Bounds2 FillBox(const Bounds2& rect, FillMethod method, int origin, float amount) {
  Bounds2 box = rect;
  const float a = std::clamp(amount, 0.f, 1.f);
  if (method == FillMethod::kHorizontal) {
    const float w = rect.size().x * a;
    // At 0.25 of a rect 200 wide, origin 0 keeps the left 50 and any other value the right 50.
    if (origin == 0) box.max.x = rect.min.x + w;
    else box.min.x = rect.max.x - w;
  } else {
    const float h = rect.size().y * a;
    if (origin == 0) box.max.y = rect.min.y + h;
    else box.min.y = rect.max.y - h;
  }
  return box;
}

// Copies of the drawing shifted by the offset, wrapped so the rect stays covered.
Mesh Scrolled(const Mesh& placed, const Bounds2& rect, Vec2 offset) {
  const Vec2 size = rect.size();
  // Subtracting the floor wraps negative offsets too: -0.25 becomes 0.75, a shift of 150 in a rect
  // 200 wide.
  const Vec2 shift{(offset.x - std::floor(offset.x)) * size.x, (offset.y - std::floor(offset.y)) * size.y};
  Mesh out;
  // The second copy fills the gap the first leaves: with a shift of 150 they sit at 150 and -50,
  // and clipping drops the overhang.
  for (const float dx : {shift.x, shift.x - size.x})
    for (const float dy : {shift.y, shift.y - size.y})
      out.Append(ClipMesh(Transformed(placed, Affine2{1, 0, 0, 1, dx, dy}), rect));
  return out;
}

}  // namespace

void UiImage::SetNativeSize() {
  auto* renderer = context().GetSubsystem<Renderer2D>();
  const Sprite* found = renderer && !sprite.empty() ? renderer->sprites().Find(sprite) : nullptr;
  // An unknown or empty sprite leaves the rect's size as it was.
  if (found) rectTransform().SetSize(found->bounds.size() * kUiPixelsPerSpriteUnit);
}

void UiImage::Draw(UiPainter& painter) {
  const Bounds2 rect = rectTransform().rect();
  const Sprite* found = sprite.empty() ? nullptr : painter.sprites().Find(sprite);
  const Mesh& drawing = found ? found->mesh : UnitQuad();
  const Bounds2 box = found ? found->bounds : Bounds2{{-0.5f, -0.5f}, {0.5f, 0.5f}};
  // Without a sprite the aspect is ignored, so the plain rectangle covers the whole rect.
  const Affine2 fit = Fit(box, rect, preserveAspect && found);
  const Color m = material ? material->GetColor(kMaterialColor) : Color::White();
  const Color tint{color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a};
  const Vec2 offset = material ? material->mainTextureOffset : Vec2{};
  const bool filled = type == ImageType::kFilled && fillAmount < 1;
  if (!filled && offset == Vec2{}) {
    painter.DrawMesh(drawing, tint, fit);
    return;
  }
  Mesh placed = Transformed(drawing, fit);
  if (offset != Vec2{}) placed = Scrolled(placed, rect, offset);
  if (filled) placed = ClipMesh(placed, FillBox(rect, fillMethod, fillOrigin, fillAmount));
  painter.DrawMesh(placed, tint);
}

}  // namespace engine
