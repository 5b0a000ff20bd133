/*
 * Does the rectangle arithmetic of UI clipping. Intersect and Subtract leave their region
 * unchanged and return a new, limited one, passing its rectangles through Overlap or Cut. Pieces
 * never grow beyond their source rectangle, so the result stays disjoint.
 */
#include "engine/ui/clip_region.h"

#include <algorithm>

namespace engine {

namespace {

// Bounds the finite square that Subtract cuts from when the region is still unlimited.
constexpr float kHuge = 1e7f;

bool Overlap(const ScreenRect& a, const ScreenRect& b, ScreenRect& out) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that merely share an edge do not overlap, and `out` is then left untouched.
  if (x1 <= x0 || y1 <= y0) return false;
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// The pieces of `a` outside `hole`: up to four bands, disjoint.
void Cut(const ScreenRect& a, const ScreenRect& hole, std::vector<ScreenRect>& out) {
  ScreenRect inside;
  if (!Overlap(a, hole, inside)) {
    out.push_back(a);
    return;
  }
  const float ax1 = a.x + a.width, ay1 = a.y + a.height;
  const float ix1 = inside.x + inside.width, iy1 = inside.y + inside.height;
  // The upper and lower bands take the full width and the side ones only the hole's height, so
  // corners are not covered twice. Cutting {2, 3, 4, 5} from {0, 0, 10, 10} leaves areas 30, 20,
  // 10 and 20.
  if (inside.y > a.y) out.push_back({a.x, a.y, a.width, inside.y - a.y});
  if (iy1 < ay1) out.push_back({a.x, iy1, a.width, ay1 - iy1});
  if (inside.x > a.x) out.push_back({a.x, inside.y, inside.x - a.x, inside.height});
  if (ix1 < ax1) out.push_back({ix1, inside.y, ax1 - ix1, inside.height});
}

}  // namespace

ClipRegion ClipRegion::Intersect(const ScreenRect& rect) const {
  ClipRegion out;
  out.unlimited_ = false;
  if (unlimited_) {
    if (rect.width > 0 && rect.height > 0) out.rects_.push_back(rect);
    return out;
  }
  for (const ScreenRect& r : rects_) {
    ScreenRect piece;
    if (Overlap(r, rect, piece)) out.rects_.push_back(piece);
  }
  return out;
}

ClipRegion ClipRegion::Subtract(const ScreenRect& rect) const {
  ClipRegion out;
  out.unlimited_ = false;
  const std::vector<ScreenRect> all{{-kHuge, -kHuge, 2 * kHuge, 2 * kHuge}};
  for (const ScreenRect& r : unlimited_ ? all : rects_) Cut(r, rect, out.rects_);
  return out;
}

bool ClipRegion::Contains(Vec2 p) const {
  if (unlimited_) return true;
  return std::any_of(rects_.begin(), rects_.end(), [&](const ScreenRect& r) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
  });
}

}  // namespace engine
