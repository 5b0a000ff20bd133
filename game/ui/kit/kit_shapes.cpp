/*
 * Turns centres, radii and angles into point lists, and paints shapes as a fill with an ink edge.
 * The point builders return plain vectors, so a result can pass through Turned and then into
 * OutlinedShape. Angles are in degrees, counter-clockwise from the x axis with y upwards.
 */
#include "game/ui/kit/kit_shapes.h"

#include <cmath>
#include <numbers>

#include "engine/render/sprite_canvas.h"
#include "game/ui/kit/kit_style.h"

namespace game::kit {

void OutlinedShape(engine::SpriteCanvas& canvas, std::span<const engine::Vec2> outline, engine::Color fill,
                   float width) {
  canvas.FillPolygon(outline, fill);
  canvas.StrokePolyline(outline, width, palette::kInk, true);
}

void OutlinedDisc(engine::SpriteCanvas& canvas, engine::Vec2 center, float radius, engine::Color fill, float width) {
  // The edge is an ink disc showing around a smaller fill, centred on `radius`: radius 10 and
  // width 2 give ink out to 11 and fill out to 9.
  canvas.FillCircle(center, radius + width / 2, palette::kInk);
  canvas.FillCircle(center, radius - width / 2, fill);
}

std::vector<engine::Vec2> BoxPoints(engine::Vec2 min, engine::Vec2 max) {
  return {min, {max.x, min.y}, max, {min.x, max.y}};
}

std::vector<engine::Vec2> Turned(std::vector<engine::Vec2> points, float degrees, engine::Vec2 pivot) {
  const float a = degrees * std::numbers::pi_v<float> / 180;
  const float c = std::cos(a), s = std::sin(a);
  for (engine::Vec2& q : points) {
    const engine::Vec2 d = q - pivot;
    q = pivot + engine::Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
  }
  return points;
}

std::vector<engine::Vec2> Arc(engine::Vec2 center, float radius, float fromDegrees, float toDegrees, int steps) {
  std::vector<engine::Vec2> points;
  // Both ends are included, so 0 to 90 in 2 steps gives 0, 45 and 90 degrees. `steps` must be at
  // least 1, as it is the divisor.
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * std::numbers::pi_v<float> / 180;
    points.push_back(center + engine::Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return points;
}

std::vector<engine::Vec2> StarPoints(engine::Vec2 center, float outer, float inner) {
  std::vector<engine::Vec2> points;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart, starting straight up; even ones lie on the outer radius, odd
    // ones on the inner.
    const float a = (90 + 36.f * i) * std::numbers::pi_v<float> / 180;
    points.push_back(center + engine::Vec2{std::cos(a), std::sin(a)} * (i % 2 == 0 ? outer : inner));
  }
  return points;
}

}  // namespace game::kit
