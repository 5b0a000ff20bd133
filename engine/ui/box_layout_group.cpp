#include "engine/ui/box_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Along and across the line, whichever way the line runs.
float Along(Vec2 v, bool horizontal) { return horizontal ? v.x : v.y; }
float Across(Vec2 v, bool horizontal) { return horizontal ? v.y : v.x; }
Vec2 Make(float along, float across, bool horizontal) { return horizontal ? Vec2{along, across} : Vec2{across, along}; }

}  // namespace

Vec2 BoxLayoutGroup::PreferredSize() {
  float along = 0, across = 0;
  const auto children = LayoutChildren();
  for (RectTransform* child : children) {
    const Vec2 size = LayoutSizeOf(*child);
    along += Along(size, horizontal_);
    across = std::max(across, Across(size, horizontal_));
  }
  if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
  const Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
  return Make(along, across, horizontal_) + pad;
}

void BoxLayoutGroup::Arrange() {
  RectTransform& self = rectTransform();
  if (fitToContent) {
    const Vec2 want = PreferredSize();
    const Vec2 have = self.size();
    const Vec2 size = horizontal_ ? Vec2{want.x, have.y} : Vec2{have.x, want.y};
    if (size != have) {
      self.SetSize(size);
      self.Refresh(false);
    }
  }
  const Vec2 inner = self.size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  const auto children = LayoutChildren();
  std::vector<Vec2> sizes;
  sizes.reserve(children.size());
  float total = 0;
  for (RectTransform* child : children) {
    Vec2 size = LayoutSizeOf(*child);
    if (stretchChildren) size = Make(Along(size, horizontal_), Across(inner, horizontal_), horizontal_);
    sizes.push_back(size);
    total += Along(size, horizontal_);
  }
  if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);

  // Alignment fractions measured from the top-left, y down.
  const Vec2 place{HorizontalFraction(childAlignment), VerticalFraction(childAlignment)};
  float cursor = Along(place, horizontal_) * (Along(inner, horizontal_) - total);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const float slack = Across(inner, horizontal_) - Across(sizes[i], horizontal_);
    const Vec2 offset = Make(cursor, Across(place, horizontal_) * slack, horizontal_);
    PlaceChild(*children[i], Vec2{padding.left, padding.top} + offset, sizes[i]);
    cursor += Along(sizes[i], horizontal_) + spacing;
  }
}

}  // namespace engine
