#pragma once
// Rows and columns: a popup's parts set one after another by the engine's box
// layout, so their places come from the stack and not from pixel offsets.
//
//   kit::Column body = kit::AsColumn(*frame.content, {.spacing = 12, .size = kit::StackSize::Placed});
//   kit::AddLabel(ctx, "Body", body, kit::Sized({280, 40}), text, kit::type::kBody);
//   kit::AddRewardTile(ctx, body, "Reward", kit::IconKind::Gold, "15");
//   kit::AddSpring(ctx, body);  // pushes what follows to the column's end
//   kit::Row buttons = kit::AddRow(ctx, "Buttons", body, {.spacing = 8});
//   kit::AddButton(ctx, buttons, {"Ok", "OK", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
//                                 kit::Sized({136, 56})});
//
// A child of a stack needs only its size (kit::Sized, in kit_layout.h): the stack sets its
// anchors and position. By default a child keeps its size; kit::Stretch makes it
// take the stack's full width (in a column) or height (in a row); kit::Flex gives
// it a share of the length the other children leave; kit::Free keeps it out of
// the layout, placed by hand or moved by a tween. A stack fits its children, fills
// its parent, or keeps the size it was placed at; stacks nest. Layout runs in the
// UI's layout pass and writes a rect only when it changes.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/layout_group.h"
#include "game/ui/kit/kit_layout.h"

namespace engine {
class BoxLayoutGroup;
class LayoutElement;
}  // namespace engine

namespace game::kit {

/// Where the children sit on an axis when they fill less than the stack: Start is the top of a
/// column and the left of a row.
enum class Align { Start, Center, End };

/// What sets a stack's own size.
enum class StackSize {
  FitContent,  ///< its children (and padding) on both axes
  FillParent,  ///< its parent's rect
  Placed,      ///< the size it was placed at (its Placement's, or the rect's own)
};

struct StackDef {
  /// Space between neighbouring children.
  float spacing = 0;
  /// Space inside the stack's edges.
  engine::RectOffset padding{};
  /// Where the children sit along the stack's line, and across it.
  Align along = Align::Start;
  Align across = Align::Center;
  StackSize size = StackSize::FitContent;
  /// Where the stack sits in a parent that is no stack; its size counts only for Placed.
  Placement placement{};
};

/// A column or a row: pass it wherever the kit takes a parent.
class Stack {
 public:
  Stack(engine::RectTransform& rect, engine::BoxLayoutGroup& layout, bool horizontal)
      : rect_(&rect), layout_(&layout), horizontal_(horizontal) {}

  engine::RectTransform& rect() const { return *rect_; }
  engine::BoxLayoutGroup& layout() const { return *layout_; }
  bool horizontal() const { return horizontal_; }
  engine::Transform& transform() const;
  operator engine::Transform&() const { return transform(); }

 private:
  engine::RectTransform* rect_;
  engine::BoxLayoutGroup* layout_;
  bool horizontal_;
};

/// Children top to bottom.
class Column : public Stack {
 public:
  using Stack::Stack;
};

/// Children left to right.
class Row : public Stack {
 public:
  using Stack::Stack;
};

/// A new column or row in `parent`.
Column AddColumn(engine::Context& context, std::string name, engine::Transform& parent, const StackDef& def = {});
Row AddRow(engine::Context& context, std::string name, engine::Transform& parent, const StackDef& def = {});
/// Makes an existing element a column or row in place (its name and path stay); its placement
/// stands unless `def.size` fits the content or fills the parent.
Column AsColumn(engine::RectTransform& rect, const StackDef& def = {});
Row AsRow(engine::RectTransform& rect, const StackDef& def = {});

/// A fixed gap of `length` along the stack.
engine::RectTransform& AddSpace(engine::Context& context, const Stack& stack, float length);
/// A gap that takes a share (`weight`) of the length the other children leave.
engine::RectTransform& AddSpring(engine::Context& context, const Stack& stack, float weight = 1);

/// A child that takes the stack's full size across its line.
void Stretch(engine::Component& child);
/// A child that takes a share (`weight`) of the length the others leave, whatever its own.
void Flex(engine::Component& child, float weight = 1);
/// A child the stack leaves where it was placed.
void Free(engine::Component& child);

}  // namespace game::kit
