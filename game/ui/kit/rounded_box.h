#pragma once
// The kit's surface: a rounded rectangle of its rect's own size (corners stay
// round however it is stretched) with a rim and a drop shadow below, the
// back of panels, buttons, tiles and pills.

#include "engine/render/mesh.h"
#include "engine/ui/graphic.h"

namespace game::kit {

class RoundedBox final : public engine::Graphic {
 public:
  engine::Color fill = engine::Color::White();
  engine::Color rim = engine::Color::White();
  /// Width of the rim inside the rect; 0 draws none.
  float rimWidth = 0;
  /// Corner radius, shrunk to fit small rects.
  float corner = 12;
  /// How far the shadow (in the rim's colour) reaches below the rect; 0 draws none.
  float shadow = 0;

  void Draw(engine::UiPainter& painter) override;

 private:
  struct Shape {
    engine::Vec2 size{-1, -1};
    engine::Color fill, rim;
    float rimWidth = 0, corner = 0, shadow = 0;
    bool operator==(const Shape&) const = default;
  };

  Shape built_;
  engine::Mesh mesh_;
};

}  // namespace game::kit
