/*
 * Draws a line as a pool of thin rotated images that grows when more spans are needed and never
 * shrinks. SetWorldPoints places the spans and hides the spare ones, SetColors stores the two end
 * colours, and both finish in Recolor, so they may be called in either order. A change of
 * thickness shows at the next SetWorldPoints.
 */
#include "game/ui/kit/kit_line.h"

#include <cmath>
#include <numbers>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/ui/kit/kit_layout.h"

namespace game::kit {

void PlaceSegment(engine::RectTransform& segment, engine::Vec2 from, engine::Vec2 to, float thickness) {
  // From (0, 0) to (30, 40) the segment is 50 long, centred on (15, 20) and turned by about 53
  // degrees.
  const engine::Vec2 along = to - from;
  segment.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  segment.SetPivot({0.5f, 0.5f});
  segment.SetSizeDelta({along.Length(), thickness});
  segment.SetAnchoredPosition((from + to) * 0.5f);
  segment.transform().SetLocalRotation(std::atan2(along.y, along.x) * 180 / std::numbers::pi_v<float>);
}

void UiPolyline::SetWorldPoints(std::span<const engine::Vec3> points) {
  // The test comes before the subtraction because 0 - 1 would wrap round to a huge unsigned count.
  const std::size_t count = points.size() < 2 ? 0 : points.size() - 1;
  while (spans_.size() < count) {
    engine::UiImage& span = AddImage(context(), "Span", transform(), {}, "");
    span.raycastTarget = false;
    spans_.push_back(&span);
  }
  const engine::Transform& space = transform();
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    engine::UiImage* span = spans_[i].get();
    if (!span) continue;
    span->gameObject().SetActive(i < count);
    // Past this check i + 1 is a valid index into points.
    if (i >= count) continue;
    PlaceSegment(*span->gameObject().GetComponent<engine::RectTransform>(),
                 space.InverseTransformPoint(points[i].xy()), space.InverseTransformPoint(points[i + 1].xy()),
                 thickness);
  }
  Recolor();
}

void UiPolyline::SetColors(engine::Color start, engine::Color end) {
  start_ = start;
  end_ = end;
  Recolor();
}

engine::Color UiPolyline::SpanColor(std::size_t i) const {
  const engine::UiImage* span = i < spans_.size() ? spans_[i].get() : nullptr;
  return span ? span->color : engine::Color{};
}

void UiPolyline::Recolor() {
  // A single span divides by 1 instead of 0 and takes the start colour.
  const float last = spans_.size() > 1 ? static_cast<float>(spans_.size() - 1) : 1;
  for (std::size_t i = 0; i < spans_.size(); ++i)
    if (engine::UiImage* span = spans_[i].get()) span->color = engine::Color::Lerp(start_, end_, static_cast<float>(i) / last);
}

}  // namespace game::kit
