#pragma once
// Lays its children out in a row (horizontal) or a column (vertical), in
// sibling order, each at its own size along the line.

#include "engine/ui/layout_group.h"

namespace engine {

class BoxLayoutGroup : public LayoutGroup {
 public:
  /// Space between neighbouring children.
  float spacing = 0;
  /// Children take the group's full size across the line (inside the padding).
  bool stretchChildren = false;

  void Arrange() override;
  Vec2 PreferredSize() override;

 protected:
  explicit BoxLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  bool horizontal_;
};

/// Children left to right.
class HorizontalLayoutGroup : public BoxLayoutGroup {
 public:
  HorizontalLayoutGroup() : BoxLayoutGroup(true) {}
};

/// Children top to bottom.
class VerticalLayoutGroup : public BoxLayoutGroup {
 public:
  VerticalLayoutGroup() : BoxLayoutGroup(false) {}
};

}  // namespace engine
