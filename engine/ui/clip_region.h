#pragma once
// Where a UI element may draw and be touched: all of the screen, or a union
// of disjoint screen rectangles cut by masks (inside a mask, or outside an
// inverse one).

#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"

namespace engine {

class ClipRegion {
 public:
  /// The whole screen.
  ClipRegion() = default;

  /// True while no mask has limited it.
  bool unlimited() const { return unlimited_; }
  /// True when nothing is left to draw in.
  bool empty() const { return !unlimited_ && rects_.empty(); }
  /// The rectangles of a limited region (disjoint).
  const std::vector<ScreenRect>& rects() const { return rects_; }

  /// The part of this region inside `rect`.
  ClipRegion Intersect(const ScreenRect& rect) const;
  /// The part of this region outside `rect`.
  ClipRegion Subtract(const ScreenRect& rect) const;
  /// True when the screen point lies in the region.
  bool Contains(Vec2 screen) const;

 private:
  bool unlimited_ = true;
  std::vector<ScreenRect> rects_;
};

}  // namespace engine
