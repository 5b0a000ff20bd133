/*
 * Packs children into columns in two passes. The first measures each child and records where each
 * column ends and how wide it is; the second places them. The widths have to be known before
 * placing, because children are centred across their column and, from the right, a column's left
 * edge depends on its width.
 */
#include "engine/ui/wrap_column_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

Vec2 WrapColumnLayoutGroup::PreferredSize() { return rectTransform().size(); }

Vec2 WrapColumnLayoutGroup::LayoutSize() { return rectTransform().size(); }

void WrapColumnLayoutGroup::AppendSettings(std::vector<float>& out) const {
  LayoutGroup::AppendSettings(out);
  out.insert(out.end(), {spacing, columnSpacing, rightToLeft ? 1.f : 0.f});
}

void WrapColumnLayoutGroup::Arrange() {
  const Vec2 own = rectTransform().size();
  const float foot = own.y - padding.bottom;
  struct Column {
    std::size_t end = 0;  // one past its last child
    float width = 0;
  };
  const auto children = LayoutChildren();
  std::vector<Vec2> sizes;
  std::vector<Column> columns;
  float y = padding.top;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Vec2 size = LayoutSizeOf(*children[i]);
    sizes.push_back(size);
    // A child taller than the whole column still takes one of its own.
    if (columns.empty() || (y > padding.top && y + size.y > foot)) {
      columns.emplace_back();
      y = padding.top;
    }
    columns.back().end = i + 1;
    columns.back().width = std::max(columns.back().width, size.x);
    // y includes the gap to the next child. With top 0, foot 100, spacing 10 and children 40 high,
    // the second ends at 90; the third would run from 100 to 140, so it opens a new column.
    y += size.y + spacing;
  }
  std::size_t i = 0;
  float offset = 0;  // from the starting edge to the column's near side
  for (const Column& column : columns) {
    const float left = rightToLeft ? own.x - padding.right - offset - column.width : padding.left + offset;
    float top = padding.top;
    for (; i < column.end; ++i) {
      PlaceChild(*children[i], {left + (column.width - sizes[i].x) / 2, top}, sizes[i]);
      top += sizes[i].y + spacing;
    }
    offset += column.width + columnSpacing;
  }
}

}  // namespace engine
