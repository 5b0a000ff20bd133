#pragma once
// Lays its children out in cells of one size, row by row from the top-left.

#include "engine/ui/layout_group.h"

namespace engine {

/// How the number of columns is chosen.
enum class GridConstraint {
  kFlexible,          ///< as many columns as fit the group's width
  kFixedColumnCount,  ///< `constraintCount` columns
  kFixedRowCount,     ///< `constraintCount` rows
};

class GridLayoutGroup : public LayoutGroup {
 public:
  /// Every child's size.
  Vec2 cellSize{100, 100};
  /// Space between columns (x) and rows (y).
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::kFlexible;
  int constraintCount = 2;

  /// Columns for the current children and width.
  int ColumnCount();
  void Arrange() override;
  Vec2 PreferredSize() override;
  Vec2 LayoutSize() override;
  void AppendSettings(std::vector<float>& out) const override;
};

}  // namespace engine
