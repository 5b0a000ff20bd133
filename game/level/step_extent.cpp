/*
 * Finds the box around a step's holes and plates by growing one running box. Each hole adds the
 * square around its ring, and each plate outline point is first brought into world space.
 */
#include "game/level/step_extent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/level/level_data.h"

namespace game {
namespace {

// The ring drawn around a board hole.
constexpr float kHoleRadius = 0.3f;

struct Extent {
  engine::Bounds2 box;
  bool empty = true;

  // The first call replaces the box instead of growing it; otherwise the zero default would pull
  // the origin into every result.
  void Add(engine::Vec2 lo, engine::Vec2 hi) {
    if (empty) {
      box = {lo, hi};
      empty = false;
      return;
    }
    box.min = {std::min(box.min.x, lo.x), std::min(box.min.y, lo.y)};
    box.max = {std::max(box.max.x, hi.x), std::max(box.max.y, hi.y)};
  }
  void Add(engine::Vec2 p) { Add(p, p); }
};

}  // namespace

engine::Bounds2 StepExtent(const StageLevelModel& step) {
  Extent extent;
  for (const HoleModel& hole : step.holeModels) {
    const engine::Vec2 at = hole.transModel.position.ToVec3().xy();
    extent.Add(at - engine::Vec2{kHoleRadius, kHoleRadius}, at + engine::Vec2{kHoleRadius, kHoleRadius});
  }
  for (const IronMode& plate : step.ironModes) {
    const ItemTransModel& t = plate.transModel;
    // Degrees become radians, and each point is scaled, then turned, then moved. Point (1, 0) with
    // scale 2, a 90 degree turn and position (5, 5) lands at (5, 7).
    const float angle = t.rotation.z * std::numbers::pi_v<float> / 180;
    const float c = std::cos(angle), s = std::sin(angle);
    for (const Vector2Model& p : plate.polygonColliderPoints) {
      const float x = p.x * t.localScale.x, y = p.y * t.localScale.y;
      extent.Add({t.position.x + x * c - y * s, t.position.y + x * s + y * c});
    }
  }
  return extent.box;
}

}  // namespace game
