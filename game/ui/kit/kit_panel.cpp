/*
 * Assembles popup frames, the dimmer and the toast from the kit's smaller elements. AddFrame makes
 * what both popup builders share: the animated root, the panel, its header band, the title and the
 * close button. AddPopupPanel then computes a content rect from a known size, while
 * AddFittedPopupPanel turns the panel into a column whose height comes from its content. The
 * pointers in PopupPanel own nothing.
 */
#include "game/ui/kit/kit_panel.h"

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/popups/popup_animations.h"

namespace game::kit {
namespace {

constexpr float kToastWidth = 300;
constexpr float kToastHeight = 48;
// Each side of the title keeps the close button's width and its clearance (centred, it mirrors the right).
constexpr float kTitleInset = measure::kCloseInset + measure::kCloseSize + measure::kTitleClearance;

// The popup's root and its panel box, with the header band, the title and the close button on the panel.
PopupPanel AddFrame(engine::Context& context, engine::Transform& parent, std::string name, std::string title,
                    const Placement& panelAt) {
  PopupPanel built;
  built.root = &AddStretched(context, std::move(name), parent);
  engine::GameObject& root = built.root->gameObject();
  root.AddComponent<engine::CanvasGroup>();
  root.AddComponent<engine::Animator>().controller = MakePopupAnimatorController();

  RoundedBox& panel = AddBox(context, "Panel", root.transform(), panelAt, palette::kPanel, palette::kPanelEdge);
  built.panel = &panel.rectTransform();
  engine::Transform& frame = panel.transform();
  const float width = panelAt.size.x;
  const float header = measure::kHeaderHeight;
  // Anchored to the panel's top edge and lowered by half its own height, the band lies inside the
  // panel, flush with its top.
  RoundedBox& band = AddBox(context, "Header", frame, {{0.5f, 1}, {0, -header / 2}, {width, header}}, palette::kHeader,
                            palette::kPanelEdge);
  band.shadow = 0;
  built.title = &AddLabel(context, "Title", band.transform(), {{0.5f, 0.5f}, {0, 0}, {width - 2 * kTitleInset, header - 12}},
                          std::move(title), type::kTitle, palette::kTextLight);
  // The button is a child of the panel, not of the band, which is why a stacked panel has to
  // release it from its layout.
  built.closeButton = &AddCloseButton(context, frame);
  return built;
}

}  // namespace

PopupPanel AddPopupPanel(engine::Context& context, engine::Transform& parent, std::string name, std::string title,
                         engine::Vec2 size, engine::Vec2 offset) {
  PopupPanel built = AddFrame(context, parent, std::move(name), std::move(title), {{0.5f, 0.5f}, offset, size});
  const float header = measure::kHeaderHeight;
  // The rect is centred in the space below the header, measured up from the panel's bottom edge.
  // With a header of 60, a padding of 20 and a panel 500 tall, the centre is at 220 and the height
  // 400, so the content runs from 20 to 420, one padding below the header. A panel no taller than
  // the header and two paddings leaves no room for content.
  built.content = &AddRect(context, "Content", built.panel->transform(),
                           {{0.5f, 0},
                            {0, (size.y - header) / 2},
                            {size.x - 2 * measure::kPadding, size.y - header - 2 * measure::kPadding}});
  return built;
}

PopupPanel AddFittedPopupPanel(engine::Context& context, engine::Transform& parent, std::string name,
                               std::string title, float width, const StackDef& def) {
  const float header = measure::kHeaderHeight;
  // The panel starts only as tall as its header; the column set up next takes over its height.
  PopupPanel built = AddFrame(context, parent, std::move(name), std::move(title), Sized({width, header}));
  // The panel stacks its header over the content; the close button keeps its corner.
  const Column panel = AsColumn(*built.panel, {.size = StackSize::FitContent});
  Free(*built.closeButton);
  StackDef content = def;
  // Whatever size mode the caller put in def is overridden, since the panel can only follow a
  // content that fits its own children.
  content.size = StackSize::FitContent;
  const float pad = measure::kPadding;
  content.padding = {def.padding.left + pad, def.padding.right + pad, def.padding.top + pad, def.padding.bottom + pad};
  built.content = &AddColumn(context, "Content", panel, content).rect();
  return built;
}

engine::GameObject& AddDimmer(engine::Context& context, engine::Transform& parent) {
  engine::RectTransform& rect = AddStretched(context, "Dimmer", parent);
  // Unlike AddImage, this leaves raycastTarget alone, because the dimmer has to catch touches.
  rect.gameObject().AddComponent<engine::UiImage>().color = palette::kDimmer;
  return rect.gameObject();
}

engine::UiText& AddToast(engine::Context& context, engine::Transform& parent, std::string text, engine::Vec2 position) {
  // A corner radius of half the height, 24 of 48, rounds the ends into half circles.
  RoundedBox& pill = AddBox(context, "Toast", parent, {{0.5f, 0.5f}, position, {kToastWidth, kToastHeight}},
                            palette::kToast, palette::kToast, kToastHeight / 2);
  pill.shadow = 0;
  pill.raycastTarget = false;
  // The returned text is a child of the pill, so hiding or moving the whole toast means acting on
  // its parent.
  return AddLabel(context, "Text", pill.transform(), {{0.5f, 0.5f}, {0, 0}, {kToastWidth - 24, kToastHeight - 10}},
                  std::move(text), type::kBody, palette::kTextLight, false);
}

}  // namespace game::kit
