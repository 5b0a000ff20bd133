/*
 * Translates a StackDef into the engine's box layout groups and sets per-child layout options.
 * AddColumn and AddRow create a rect first and then pass it to AsColumn or AsRow, so new and
 * existing elements get their layout through the same MakeStack. Stretch, Flex and Free work on
 * the child alone, through a LayoutElement added on first use.
 */
#include "game/ui/kit/kit_stack.h"

#include "engine/core/context.h"
#include "engine/ui/box_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace game::kit {
namespace {

float Fraction(Align align) {
  switch (align) {
    case Align::Center: return 0.5f;
    case Align::End: return 1;
    case Align::Start: break;
  }
  return 0;
}

// The engine's nine places, from the fractions across x and down y.
engine::TextAnchor AnchorOf(float x, float y) {
  // Counts the places row by row from the top left, so the cast relies on that enum order: centre
  // across (0.5) and bottom (1) give 2 * 3 + 1 = 7.
  return static_cast<engine::TextAnchor>(static_cast<int>(y * 2) * 3 + static_cast<int>(x * 2));
}

template <class Layout>
Layout& MakeStack(engine::RectTransform& rect, const StackDef& def, bool horizontal) {
  auto& layout = rect.gameObject().AddComponent<Layout>();
  layout.spacing = def.spacing;
  layout.padding = def.padding;
  const float along = Fraction(def.along), across = Fraction(def.across);
  // The stack's line is x in a row and y in a column, so the two fractions swap places.
  layout.childAlignment = horizontal ? AnchorOf(along, across) : AnchorOf(across, along);
  // Fitting is switched on for both axes or for neither; with the other sizes the rect's own size
  // stands.
  layout.fitToContent = layout.fitAcross = def.size == StackSize::FitContent;
  // Needed for rects handed straight to AsColumn or AsRow; one made by AddStackRect is already
  // stretched.
  if (def.size == StackSize::FillParent) rect.StretchToParent();
  return layout;
}

engine::RectTransform& AddStackRect(engine::Context& context, std::string name, engine::Transform& parent,
                                    const StackDef& def) {
  if (def.size == StackSize::FillParent) return AddStretched(context, std::move(name), parent);
  return AddRect(context, std::move(name), parent, def.placement);
}

engine::LayoutElement& ElementOf(engine::Component& child) {
  engine::GameObject& object = child.gameObject();
  // Reuses the child's element, so Stretch and Flex on the same child add up instead of creating
  // two components.
  if (auto* element = object.GetComponent<engine::LayoutElement>()) return *element;
  return object.AddComponent<engine::LayoutElement>();
}

}  // namespace

engine::Transform& Stack::transform() const { return rect_->transform(); }

Column AsColumn(engine::RectTransform& rect, const StackDef& def) {
  return {rect, MakeStack<engine::VerticalLayoutGroup>(rect, def, false), false};
}

Row AsRow(engine::RectTransform& rect, const StackDef& def) {
  return {rect, MakeStack<engine::HorizontalLayoutGroup>(rect, def, true), true};
}

Column AddColumn(engine::Context& context, std::string name, engine::Transform& parent, const StackDef& def) {
  return AsColumn(AddStackRect(context, std::move(name), parent, def), def);
}

Row AddRow(engine::Context& context, std::string name, engine::Transform& parent, const StackDef& def) {
  return AsRow(AddStackRect(context, std::move(name), parent, def), def);
}

engine::RectTransform& AddSpace(engine::Context& context, const Stack& stack, float length) {
  // The gap has length only along the stack's line and is zero across it, so it never widens a
  // stack fitted to its content.
  return AddRect(context, "Space", stack, Sized(stack.horizontal() ? engine::Vec2{length, 0} : engine::Vec2{0, length}));
}

engine::RectTransform& AddSpring(engine::Context& context, const Stack& stack, float weight) {
  // Starts at zero size, so whatever length it gets comes from its weight.
  engine::RectTransform& spring = AddRect(context, "Spring", stack, Sized({0, 0}));
  Flex(spring, weight);
  return spring;
}

void Stretch(engine::Component& child) { ElementOf(child).stretchAcross = true; }
void Flex(engine::Component& child, float weight) { ElementOf(child).flexibleWeight = weight; }
void Free(engine::Component& child) { ElementOf(child).ignoreLayout = true; }

}  // namespace game::kit
