/*
 * Lays out rows and columns with one code path by splitting vectors into parts along and across
 * the line and joining them again. Items() takes a snapshot of the children in which zero stands
 * for a length the group decides. PreferredSize() sums that snapshot, and LayoutSize() chooses per
 * axis between the sum and the current size. Arrange() applies that size, then shares out the
 * spare space and places the children.
 */
#include "engine/ui/box_layout_group.h"

#include <algorithm>

#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Along and across the line, whichever way the line runs.
float Along(Vec2 v, bool horizontal) { return horizontal ? v.x : v.y; }
float Across(Vec2 v, bool horizontal) { return horizontal ? v.y : v.x; }
// Undoes Along and Across: in a column, Make(30, 10, false) gives {10, 30}.
Vec2 Make(float along, float across, bool horizontal) { return horizontal ? Vec2{along, across} : Vec2{across, along}; }

}  // namespace

std::vector<BoxLayoutGroup::Item> BoxLayoutGroup::Items() {
  std::vector<Item> items;
  for (RectTransform* child : LayoutChildren()) {
    const auto* element = child->gameObject().GetComponent<LayoutElement>();
    // A negative weight counts as zero, so that child keeps its own length.
    const float weight = element ? std::max(0.f, element->flexibleWeight) : 0.f;
    const bool stretch = stretchChildren || (element && element->stretchAcross);
    const Vec2 own = LayoutSizeOf(*child);
    items.push_back({child, Make(weight > 0 ? 0 : Along(own, horizontal_), stretch ? 0 : Across(own, horizontal_),
                                 horizontal_),
                     weight, stretch});
  }
  return items;
}

Vec2 BoxLayoutGroup::PreferredSize() {
  float along = 0, across = 0;
  const auto items = Items();
  for (const Item& item : items) {
    along += Along(item.size, horizontal_);
    across = std::max(across, Across(item.size, horizontal_));
  }
  // The size is unsigned, so without this check an empty group would wrap around to a huge gap
  // count.
  if (items.size() > 1) along += spacing * static_cast<float>(items.size() - 1);
  const Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
  return Make(along, across, horizontal_) + pad;
}

void BoxLayoutGroup::AppendSettings(std::vector<float>& out) const {
  LayoutGroup::AppendSettings(out);
  out.insert(out.end(), {spacing, stretchChildren ? 1.f : 0.f, fitAcross ? 1.f : 0.f});
}

Vec2 BoxLayoutGroup::LayoutSize() {
  const Vec2 own = rectTransform().size();
  if (!fitToContent && !fitAcross) return own;
  const Vec2 want = PreferredSize();
  return Make(fitToContent ? Along(want, horizontal_) : Along(own, horizontal_),
              fitAcross ? Across(want, horizontal_) : Across(own, horizontal_), horizontal_);
}

void BoxLayoutGroup::Arrange() {
  RectTransform& self = rectTransform();
  // Resizing has to come first, because the inner size below is read from the group itself.
  if (const Vec2 size = LayoutSize(); size != self.size()) {
    self.SetSize(size);
    self.Refresh(false);
  }
  const Vec2 inner = self.size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  auto items = Items();
  float total = 0, weights = 0;
  for (const Item& item : items) {
    total += Along(item.size, horizontal_);
    weights += item.weight;
  }
  if (items.size() > 1) total += spacing * static_cast<float>(items.size() - 1);
  // The flexible children share what the others leave; they have no length of their own.
  const float spare = std::max(0.f, Along(inner, horizontal_) - total);
  for (Item& item : items) {
    // With 100 inside, spacing 10, a fixed child of 30 and weights 1 and 3, the total is 50, so
    // the spare 50 splits into 12.5 and 37.5. The check on weights also avoids dividing by zero.
    const float along = weights > 0 ? Along(item.size, horizontal_) + spare * item.weight / weights
                                    : Along(item.size, horizontal_);
    item.size = Make(along, item.stretch ? Across(inner, horizontal_) : Across(item.size, horizontal_), horizontal_);
  }
  if (weights > 0) total += spare;

  // Alignment fractions measured from the top-left, y down.
  const Vec2 place{HorizontalFraction(childAlignment), VerticalFraction(childAlignment)};
  // Children longer than the group make this negative: at fraction 0.5, 140 in 100 starts at -20
  // and spills equally over both ends.
  float cursor = Along(place, horizontal_) * (Along(inner, horizontal_) - total);
  for (const Item& item : items) {
    const float slack = Across(inner, horizontal_) - Across(item.size, horizontal_);
    const Vec2 offset = Make(cursor, Across(place, horizontal_) * slack, horizontal_);
    PlaceChild(*item.rect, Vec2{padding.left, padding.top} + offset, item.size);
    cursor += Along(item.size, horizontal_) + spacing;
  }
}

}  // namespace engine
