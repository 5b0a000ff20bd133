/*
 * Looks up the element's rect and canvas on each call instead of caching them, and takes the whole
 * rect as the default touch area.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform& Graphic::rectTransform() { return RequireRectTransform(gameObject()); }

const RectTransform& Graphic::rectTransform() const { return RequireRectTransform(gameObject()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::HitTest(Vec2 screen) const { return rectTransform().ContainsScreenPoint(screen); }

}  // namespace engine
