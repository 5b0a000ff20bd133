#pragma once
// Base of everything a canvas draws: a colour, whether it takes touches, and
// its drawing in its RectTransform's space.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/fwd.h"

namespace engine {

class Graphic : public Component {
 public:
  static constexpr std::uint8_t kComponentKind = component_kind::kGraphic;
  using KindBase = Graphic;
  Graphic() : Component(kComponentKind) {}
  /// Multiplies the drawing's colours; its alpha fades it.
  Color color = Color::White();
  /// Takes touches over its rect (and so hides what is under it from them).
  bool raycastTarget = true;

  RectTransform& rectTransform();
  const RectTransform& rectTransform() const;
  /// The canvas it draws on, or null.
  Canvas* canvas() const;

  /// Draws the element for the current frame.
  virtual void Draw(UiPainter& painter) = 0;
  /// True when the screen point is on the element (its rect unless told otherwise).
  virtual bool HitTest(Vec2 screen) const;
};

}  // namespace engine
