#pragma once
// Lays its children out top down in columns of the group's height: a child
// that would pass the foot starts the next column, beside the last one. Each
// child keeps its size and sits centred across its column. For side bars that
// hold what is shown, however much that is, without covering each other.

#include "engine/ui/layout_group.h"

namespace engine {

class WrapColumnLayoutGroup : public LayoutGroup {
 public:
  /// Space between neighbours in a column.
  float spacing = 0;
  /// Space between columns.
  float columnSpacing = 0;
  /// The first column at the right edge, the next ones to its left.
  bool rightToLeft = false;

  void Arrange() override;
  /// Its own rect: the columns fill the height it is given.
  Vec2 PreferredSize() override;
  Vec2 LayoutSize() override;
  void AppendSettings(std::vector<float>& out) const override;
};

}  // namespace engine
