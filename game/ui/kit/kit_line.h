#pragma once
// The kit's line: the UI draws no lines of its own, so a line is thin images
// laid end to end through its points, each turned to run along its span.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game::kit {

/// Lays `segment` (a thin rect) from `from` to `to`, points of its parent's space.
void PlaceSegment(engine::RectTransform& segment, engine::Vec2 from, engine::Vec2 to, float thickness);

/// A line through points, one thin image a span under this element.
class UiPolyline final : public engine::Component {
 public:
  float thickness = 3;

  /// Draws the line through points of the world; spans are made on first need and kept.
  void SetWorldPoints(std::span<const engine::Vec3> points);
  /// Colours the line, shading its spans from `start` to `end`.
  void SetColors(engine::Color start, engine::Color end);
  std::size_t spanCount() const { return spans_.size(); }
  /// The colour of span `i`.
  engine::Color SpanColor(std::size_t i) const;

 private:
  void Recolor();

  std::vector<engine::Ref<engine::UiImage>> spans_;
  engine::Color start_ = engine::Color::White(), end_ = engine::Color::White();
};

}  // namespace game::kit
