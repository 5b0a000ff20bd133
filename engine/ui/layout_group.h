#pragma once
// Base of the layout groups: they place and size their active children's
// rects in the layout pass (before drawing and before touches are routed), or
// at once on ForceRebuild, writing a rect only when its value changes. A
// disabled group leaves its children where they are; so does a group for a
// child whose LayoutElement ignores the layout.

#include <vector>

#include "engine/core/component.h"
#include "engine/fwd.h"
#include "engine/ui/text_anchor.h"

namespace engine {

/// Space kept inside a group's edges, in its units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  static constexpr std::uint8_t kComponentKind = component_kind::kLayoutGroup;
  using KindBase = LayoutGroup;
  LayoutGroup() : Component(kComponentKind) {}
  /// Space between the group's edges and its children.
  RectOffset padding;
  /// Where the children sit when they fill less than the group.
  TextAnchor childAlignment = TextAnchor::kUpperLeft;
  /// Grows or shrinks the group along its layout to fit its children (a scroll view's content).
  bool fitToContent = false;

  /// Places the children now, and the rects under them.
  void ForceRebuild();
  /// Places the children (the layout pass calls it, parents before children).
  virtual void Arrange() = 0;
  /// The size the children need, padding included.
  virtual Vec2 PreferredSize() = 0;
  /// The size a parent group lays it out at: its preferred size on the axes it fits, its rect's on the others.
  virtual Vec2 LayoutSize() = 0;
  /// Appends its settings, so the layout pass can tell when one was changed.
  virtual void AppendSettings(std::vector<float>& out) const;

 protected:
  RectTransform& rectTransform();
  /// The children it lays out: active, with a RectTransform, not ignoring the layout, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  /// Puts a child's rect with its top-left corner at `topLeft` (from the group's top-left, y down).
  static void PlaceChild(RectTransform& child, Vec2 topLeft, Vec2 size);
};

/// A child's size for layout: its fitter's size, else a nested group's LayoutSize, else its rect's.
Vec2 LayoutSizeOf(RectTransform& child);

}  // namespace engine
