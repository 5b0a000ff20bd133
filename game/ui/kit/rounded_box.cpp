#include "game/ui/kit/rounded_box.h"

#include <algorithm>

#include "engine/render/sprite_canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace game::kit {
namespace {

// A rounded rectangle whose radius never exceeds half its shorter side. The units are the
// canvas' pixels: its corners take only the segments that show at that size.
void Fill(engine::SpriteCanvas& canvas, engine::Vec2 min, engine::Vec2 max, float corner, engine::Color color) {
  const float radius = std::max(0.f, std::min({corner, (max.x - min.x) / 2, (max.y - min.y) / 2}));
  canvas.FillRoundedRect(min, max, radius, color, engine::SpriteCanvas::QuarterArcSegmentsForPixels(radius));
}

}  // namespace

void RoundedBox::Draw(engine::UiPainter& painter) {
  const engine::Bounds2 rect = rectTransform().rect();
  const Shape wanted{rect.size(), fill, rim, rimWidth, corner, shadow};
  if (!(wanted == built_)) {
    engine::SpriteCanvas canvas;
    const engine::Vec2 min = rect.min, max = rect.max;
    if (shadow > 0) Fill(canvas, {min.x, min.y - shadow}, {max.x, max.y - shadow}, corner, rim);
    if (rimWidth > 0) {
      Fill(canvas, min, max, corner, rim);
      const engine::Vec2 inset{rimWidth, rimWidth};
      Fill(canvas, min + inset, max - inset, corner - rimWidth, fill);
    } else {
      Fill(canvas, min, max, corner, fill);
    }
    mesh_ = canvas.TakeMesh();
    built_ = wanted;
  }
  painter.DrawMesh(mesh_, color);
}

}  // namespace game::kit
