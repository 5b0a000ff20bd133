#pragma once
// Clips what lies below it to its rect, for drawing and for touches; an
// inverse mask keeps only what lies outside its rect: a cut-out hole in an
// overlay that touches pass through. A rotated mask clips to its screen box.

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Mask : public Component {
 public:
  static constexpr std::uint8_t kComponentKind = component_kind::kMask;
  using KindBase = Mask;
  Mask() : Component(kComponentKind) {}
  /// True: the children draw and take touches only outside the rect.
  bool inverse = false;

  RectTransform& rectTransform() { return RequireRectTransform(gameObject()); }
};

}  // namespace engine
