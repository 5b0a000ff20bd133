/*
 * Places children in equal cells, filling one row before the next. ColumnCount picks the columns,
 * and both PreferredSize and Arrange cap that at the number of children, so empty columns take no
 * room. With fitToContent only the height follows the content; the width stays the rect's, which
 * is what flexible columns are counted from.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

int GridLayoutGroup::ColumnCount() {
  const int count = static_cast<int>(LayoutChildren().size());
  // At least 1, since it is used as a divisor below.
  const int fixed = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::kFixedColumnCount:
      return fixed;
    case GridConstraint::kFixedRowCount:
      // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
      return std::max(1, (count + fixed - 1) / fixed);
    case GridConstraint::kFlexible:
      break;
  }
  const float width = rectTransform().size().x - padding.left - padding.right;
  // n columns have only n - 1 gaps, so one gap is added to the width first: 320 wide with cells of
  // 100 and gaps of 10 gives 330 / 110 = 3. A group too narrow for one cell still gets one column.
  return std::max(1, static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x))));
}

Vec2 GridLayoutGroup::PreferredSize() {
  const int count = static_cast<int>(LayoutChildren().size());
  const int columns = std::min(ColumnCount(), std::max(1, count));
  // With no children the height is the padding alone, while the width still counts one column.
  const int rows = count > 0 ? (count + columns - 1) / columns : 0;
  const auto span = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.f; };
  return {span(columns, cellSize.x, spacing.x) + padding.left + padding.right,
          span(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
  LayoutGroup::AppendSettings(out);
  out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraint),
                         static_cast<float>(constraintCount)});
}

Vec2 GridLayoutGroup::LayoutSize() {
  const Vec2 own = rectTransform().size();
  return fitToContent ? Vec2{own.x, PreferredSize().y} : own;
}

void GridLayoutGroup::Arrange() {
  RectTransform& self = rectTransform();
  if (fitToContent) {
    const Vec2 size{self.size().x, PreferredSize().y};
    if (size != self.size()) {
      self.SetSize(size);
      self.Refresh(false);
    }
  }
  const auto children = LayoutChildren();
  if (children.empty()) return;
  const int columns = std::min(ColumnCount(), static_cast<int>(children.size()));
  const int rows = (static_cast<int>(children.size()) + columns - 1) / columns;
  const Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vec2 inner = self.size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
  // Shares out the space left over: an inner width of 400, a block of 320 and a fraction of 0.5
  // start the cells 40 past the padding.
  const Vec2 start{padding.left + HorizontalFraction(childAlignment) * (inner.x - block.x),
                   padding.top + VerticalFraction(childAlignment) * (inner.y - block.y)};
  for (std::size_t i = 0; i < children.size(); ++i) {
    // With 3 columns, child 5 lands in column 2 of row 1.
    const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    PlaceChild(*children[i], start + Vec2{column * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)}, cellSize);
  }
}

}  // namespace engine
