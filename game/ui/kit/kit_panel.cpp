#include "game/ui/kit/kit_panel.h"

#include "engine/animation/animator.h"
#include "engine/core/context.h"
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

}  // namespace

PopupPanel AddPopupPanel(engine::Context& context, engine::Transform& parent, std::string name, std::string title,
                         engine::Vec2 size, engine::Vec2 offset) {
  PopupPanel built;
  built.root = &AddStretched(context, std::move(name), parent);
  engine::GameObject& root = built.root->gameObject();
  root.AddComponent<engine::CanvasGroup>();
  root.AddComponent<engine::Animator>().controller = MakePopupAnimatorController();

  RoundedBox& panel =
      AddBox(context, "Panel", root.transform(), {{0.5f, 0.5f}, offset, size}, palette::kPanel, palette::kPanelEdge);
  built.panel = &panel.rectTransform();
  engine::Transform& frame = panel.transform();
  const float header = measure::kHeaderHeight;
  RoundedBox& band = AddBox(context, "Header", frame, {{0.5f, 1}, {0, -header / 2}, {size.x, header}}, palette::kHeader,
                            palette::kPanelEdge);
  band.shadow = 0;
  built.title = &AddLabel(context, "Title", band.transform(),
                          {{0.5f, 0.5f}, {0, 0}, {size.x - 2 * (measure::kCloseSize + 16), header - 12}},
                          std::move(title), type::kTitle, palette::kTextLight);
  built.closeButton = &AddCloseButton(context, frame);
  built.content = &AddRect(context, "Content", frame,
                           {{0.5f, 0},
                            {0, (size.y - header) / 2},
                            {size.x - 2 * measure::kPadding, size.y - header - 2 * measure::kPadding}});
  return built;
}

engine::GameObject& AddDimmer(engine::Context& context, engine::Transform& parent) {
  engine::RectTransform& rect = AddStretched(context, "Dimmer", parent);
  rect.gameObject().AddComponent<engine::UiImage>().color = palette::kDimmer;
  return rect.gameObject();
}

engine::UiText& AddToast(engine::Context& context, engine::Transform& parent, std::string text, engine::Vec2 position) {
  RoundedBox& pill = AddBox(context, "Toast", parent, {{0.5f, 0.5f}, position, {kToastWidth, kToastHeight}},
                            palette::kToast, palette::kToast, kToastHeight / 2);
  pill.shadow = 0;
  pill.raycastTarget = false;
  return AddLabel(context, "Text", pill.transform(), {{0.5f, 0.5f}, {0, 0}, {kToastWidth - 24, kToastHeight - 10}},
                  std::move(text), type::kBody, palette::kTextLight, false);
}

}  // namespace game::kit
