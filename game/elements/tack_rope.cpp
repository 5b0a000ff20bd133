/*
 * Computes the rope's points once a frame and copies them to whichever lines are set. While whole,
 * the rope is rebuilt from its two nodes each time; once broken, it no longer reads them and the
 * last points fall from where they were.
 */
#include "game/elements/tack_rope.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "game/ui/kit/kit_line.h"

namespace game {

void TackRope::CreateRope(engine::Transform& start, engine::Transform& end, bool visible) {
  start_ = &start;
  end_ = &end;
  broken_ = false;
  fallSpeed_ = 0;
  points_.assign(kPoints, {});
  if (engine::LineRenderer* drawn = line.get()) drawn->gameObject().SetActive(visible);
  if (kit::UiPolyline* drawn = uiLine.get()) drawn->gameObject().SetActive(visible);
  LateUpdate();
}

void TackRope::BreakRope(int node) {
  broken_ = true;
  // Clamped to 1 to 7, so the break is never at an end point.
  breakNode_ = std::clamp(node, 1, kPoints - 2);
}

void TackRope::LateUpdate() {
  // Before CreateRope there are no points, and nothing is drawn.
  if (points_.size() != static_cast<std::size_t>(kPoints)) return;
  if (broken_) {
    // Each half swings down from its end; the loose ends fall.
    fallSpeed_ += gravity * context().time.deltaTime;
    const float drop = fallSpeed_ * context().time.deltaTime;
    for (int i = 1; i < kPoints - 1; ++i) {
      // Counts from the nearer fixed end of each half. Broken at 4, points 1 to 7 count 1, 2, 3,
      // 4, 3, 2, 1, so point 4 drops 4/9 of the full distance and point 7 only 1/9.
      const int fromEnd = i <= breakNode_ ? i : kPoints - 1 - i;
      points_[static_cast<std::size_t>(i)].y -= drop * static_cast<float>(fromEnd) / kPoints;
    }
    return Draw();
  }
  const engine::Transform* a = start_.get();
  const engine::Transform* b = end_.get();
  if (!a || !b) return;
  const engine::Vec3 from = a->position();
  const engine::Vec3 to = b->position();
  const float sag = kSag * (to.xy() - from.xy()).Length();
  for (int i = 0; i < kPoints; ++i) {
    const float t = static_cast<float>(i) / (kPoints - 1);
    engine::Vec3 p = engine::Vec3::Lerp(from, to, t);
    // A parabola that is 0 at both ends and full in the middle. For a span of 10 the sag is 0.6:
    // point 4 hangs 0.6 lower, point 2 (t = 0.25) 0.45.
    p.y -= sag * 4 * t * (1 - t);
    points_[static_cast<std::size_t>(i)] = p;
  }
  Draw();
}

void TackRope::Draw() {
  if (engine::LineRenderer* drawn = line.get()) drawn->positions = points_;
  if (kit::UiPolyline* drawn = uiLine.get()) drawn->SetWorldPoints(points_);
}

}  // namespace game
