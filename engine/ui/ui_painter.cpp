/*
 * Turns draws in an element's own space into screen-space calls on the draw context. Begin stores
 * one element's transform, scale, alpha and clip, and the draw methods read them, so it must run
 * first. Both draws go through Clipped, which repeats them for each clip rectangle.
 */
#include "engine/ui/ui_painter.h"

#include <cmath>

namespace engine {

void UiPainter::Begin(const Transform& element, float alpha, const ClipRegion& clip) {
  elementToScreen_ = uiToScreen_ * element.World();
  pixelsPerUnit_ = std::fabs(element.lossyScale().y);
  alpha_ = alpha;
  // Held by address: the region must outlive this element's draws.
  clip_ = &clip;
}

template <class Fn>
void UiPainter::Clipped(Fn draw) {
  if (clip_->unlimited()) {
    // backendClip_ remembers the last clip set, across elements too, so an unchanged clip is not
    // set again.
    if (backendClip_) draw_.SetClipRect(backendClip_ = std::nullopt);
    draw();
    return;
  }
  for (const ScreenRect& r : clip_->rects()) {
    if (backendClip_ != r) draw_.SetClipRect(backendClip_ = r);
    draw();
  }
}

void UiPainter::DrawMesh(const Mesh& mesh, Color tint, const Affine2& meshToElement) {
  if (mesh.empty() || alpha_ <= 0) return;
  const ColorTransform shade = ColorTransform::Tint(tint.WithAlpha(tint.a * alpha_));
  const Affine2 toScreen = elementToScreen_ * meshToElement;
  Clipped([&] { draw_.DrawMesh(mesh, toScreen, shade); });
}

void UiPainter::DrawText(std::string_view text, Vec2 anchor, float height, bool bold, Color color, TextAlign align) {
  if (text.empty() || alpha_ <= 0) return;
  const Vec2 at = elementToScreen_.Apply(anchor);
  const Color faded = color.WithAlpha(color.a * alpha_);
  Clipped([&] { draw_.DrawText(text, at, height * pixelsPerUnit_, bold, faded, align); });
}

}  // namespace engine
