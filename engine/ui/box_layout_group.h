#pragma once
// Lays its children out in a row (horizontal) or a column (vertical), in
// sibling order: each at its own size along the line, or sharing the space
// the others leave by its LayoutElement's flexible weight; across the line at
// its own size or stretched. It can fit itself to its children along the line
// (fitToContent), across it (fitAcross), or both.

#include "engine/ui/layout_group.h"

namespace engine {

class BoxLayoutGroup : public LayoutGroup {
 public:
  /// Space between neighbouring children.
  float spacing = 0;
  /// Every child takes the group's full size across the line (inside the padding).
  bool stretchChildren = false;
  /// Grows or shrinks the group across its line to its largest child that is not stretched.
  bool fitAcross = false;

  void Arrange() override;
  /// Along: the children that are not flexible and the spacing; across: the largest child
  /// that is not stretched; padding included.
  Vec2 PreferredSize() override;
  Vec2 LayoutSize() override;
  void AppendSettings(std::vector<float>& out) const override;

 protected:
  explicit BoxLayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  // A child's length along the line (0 when it is flexible) and across it (0 when it stretches).
  struct Item {
    RectTransform* rect;
    Vec2 size;
    float weight;
    bool stretch;
  };
  std::vector<Item> Items();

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
