// The pass walk-through's layer over Home and the pass screen, and the pass
// information popup with its pages.

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/pass/tutorial_master_pass.h"

namespace game {
namespace {

namespace p = kit::palette;
// The label inside is inset by 16 by 12, which leaves 284 by 58 for the text.
constexpr engine::Vec2 kHintSize{300, 70};

// Builds one step's message: a box at offset `at` from the middle of `parent`, with the text of
// `term` in it. It is returned inactive, so nothing shows until a step activates it.
engine::GameObject& Hint(engine::Context& context, engine::Transform& parent, const char* name, const char* term,
                         engine::Vec2 at) {
  kit::RoundedBox& box = kit::AddBox(context, name, parent, {{0.5f, 0.5f}, at, kHintSize}, p::kToast, p::kToast, 14);
  kit::AddLabel(context, "Text", box.transform(), kit::Sized(kHintSize - engine::Vec2{16, 12}), kit::Term(context, term),
                kit::type::kBody, p::kTextLight);
  box.gameObject().SetActive(false);
  return box.gameObject();
}

// A dimmer that takes every touch.
engine::GameObject& Dim(engine::Context& context, engine::Transform& parent, const char* name) {
  // Stretched over the whole parent but inactive at first, so it covers the screen only while a
  // step shows it.
  engine::RectTransform& panel = kit::AddStretched(context, name, parent);
  panel.gameObject().AddComponent<engine::UiImage>().color = p::kDimmer;
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}

}  // namespace

// Builds the objects that the steps switch on and off and fills in the component's references; no
// step starts here. The cells, scroll rect and progress image of `screen` are read once, so they
// must exist before this call, and `passButton` must still sit under its usual parent. The layer's
// children are created from back to front: first dimmer, second dimmer, input blocker.
TutorialMasterPass& BuildTutorialMasterPass(engine::Context& context, engine::Transform& parent, PopupMasterPass& screen,
                                            engine::GameObject& passButton) {
  engine::RectTransform& layer = kit::AddStretched(context, "TutorialMasterPass", parent);
  auto& tutorial = layer.gameObject().AddComponent<TutorialMasterPass>();
  tutorial.popupMasterPass = &screen;
  // The link goes both ways, so the screen can reach the walk-through as well as the other way
  // round.
  screen.tutorialMasterPass = &tutorial;
  // Step 1: Home dims, the pass button is lifted over the dimmer with an arrow beside it.
  engine::GameObject& panel1 = Dim(context, layer.transform(), "Panel1");
  tutorial.panel_1 = &panel1;
  tutorial.trans_btnMasterPass = &passButton.transform();
  // Taken before step 1 lifts the button, so this is the parent it has to return to.
  tutorial.parentDefault = passButton.transform().parent();
  // A child of the dimmer, so it appears and goes with it and needs no hiding of its own.
  engine::RectTransform& arrow = kit::AddRect(context, "Arrow", panel1.transform(), {{1, 1}, {-150, -190}, {150, 50}});
  kit::AddLabel(context, "Text", arrow.transform(), kit::Sized({150, 50}), kit::Term(context, "pass_tut_1"), kit::type::kBody,
                p::kTextLight);
  tutorial.obj_muiTen = &arrow.gameObject();
  // Steps 2 and 3: a dimmer over the pass screen; what it shows is lifted above it.
  engine::GameObject& panel2 = Dim(context, layer.transform(), "Panel2");
  tutorial.obj_panelTut2 = &panel2;
  // Created before the hints and the close button so that lifted parts stay behind them. It
  // belongs to the panel, so anything still parented here when the panel is hidden disappears too;
  // parts must go back to their own parents.
  engine::RectTransform& lifted = kit::AddStretched(context, "Lifted", panel2.transform());
  tutorial.parentItemFree = &lifted.transform();
  tutorial.obj_tut2 = &Hint(context, panel2.transform(), "Tut2", "pass_tut_2", {0, -150});
  tutorial.obj_tut3 = &Hint(context, panel2.transform(), "Tut3", "pass_tut_3", {0, 60});
  kit::KitButton close = kit::AddButton(context, panel2.transform(), {"CloseTut", kit::Term(context, "ok"),
                                                                      kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0,
                                                                      {{0.5f, 0.5f}, {0, -40}, {160, 54}}});
  // The listener holds a checked reference instead of a raw pointer, so a click does nothing once
  // the walk-through is gone.
  engine::Ref<TutorialMasterPass> self = &tutorial;
  close.button->onClick.AddListener([self] { if (self) self->Btn_close(); });
  tutorial.obj_buttonCloseTut = &close.button->gameObject();
  close.button->gameObject().SetActive(false);
  engine::GameObject& blocker = Dim(context, layer.transform(), "BlockInput");
  // Turns the dimmer fully transparent: it still covers the screen for touches but darkens
  // nothing. As the last child of the layer it lies over both panels.
  blocker.GetComponent<engine::UiImage>()->color = engine::Color::FromRgb(0x000000, 0);
  tutorial.obj_blockInput = &blocker;
  // What the steps lift, and where it goes back to.
  tutorial.contentTrans = screen.contentPanel;
  tutorial.listTut2 = screen.shopScrollRect;
  // With no tiers, an empty first entry or a cell without a free area, rewardTut2 and parentReward
  // stay null, so the steps must cope with having no reward to lift.
  if (!screen.passCells.empty() && screen.passCells.front() && screen.passCells.front()->rewardFreeArea) {
    engine::Transform& reward = screen.passCells.front()->rewardFreeArea->transform();
    tutorial.rewardTut2 = &reward;
    // Remembered now, while the reward is still in its cell; after the lift its parent would be
    // the lifted layer.
    tutorial.parentReward = reward.parent();
  }
  if (screen.img_progress) {
    // The image is only a part of the bar, so its parent is what gets lifted, and the grandparent
    // is where the bar goes back to. If the image has no parent, both references stay null.
    engine::Transform* bar = screen.img_progress->transform().parent();
    tutorial.obj_progressTut3 = bar;
    tutorial.parentProgress = bar ? bar->parent() : nullptr;
  }
  return tutorial;
}

namespace {

// The popup's frame, pages and big close; `T` is the popup's own type.
template <class T>
T& BuildInformationPopup(engine::Context& context, engine::Transform& parent, const char* name, const char* titleTerm,
                         const std::vector<InformationPage>& pages, const char* closeTerm, std::function<void()> onClose) {
  // Builds everything under one root that is returned hidden; `T` is added to that root, so
  // callers get their own component type with the same layout.
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, name, kit::Term(context, titleTerm), {330, 520});
  // Moved to the front of the sibling list so that it is drawn behind the panel's other parts.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  auto& info = root.AddComponent<T>();
  engine::Ref<T> self = &info;
  // Hides the popup first and calls `onClose` after it, so the callback may open another popup
  // without this one still showing. If the popup no longer exists, neither happens.
  auto close = [self, onClose = std::move(onClose)] {
    if (!self) return;
    self->btn_close();
    if (onClose) onClose();
  };
  // The frame's own close button and the big one below run the same steps. Each listener keeps its
  // own copy of `onClose`, so state captured by value is not shared between the two.
  frame.closeButton->onClick.AddListener(close);
  const kit::Column content =
      kit::AsColumn(*frame.content, {.spacing = 8, .padding = {10, 10, 8, 14}, .size = kit::StackSize::Placed});
  for (const InformationPage& page : pages) {
    const kit::Row row = kit::AddRow(context, page.term, content, {.spacing = 10});
    kit::AddImage(context, "Icon", row, kit::Sized({52, 52}), kit::IconSprite(page.icon));
    kit::AddLabel(context, "Text", row, kit::Sized({230, 70}), kit::Term(context, page.term), kit::type::kBody);
    // Pages are stored in the order given, and the component treats the first as the headline, so
    // the order of `pages` matters.
    info.pages.push_back(&row.rect());
  }
  kit::AddSpring(context, content);
  kit::KitButton big = kit::AddButton(context, content, {"BigClose", kit::Term(context, closeTerm), kit::ButtonStyle::Primary,
                                                         kit::ButtonBadge::None, 0, kit::Sized({180, 54})});
  big.button->onClick.AddListener(close);
  // Handed to the component because it decides when the button appears, by timeCanClose.
  info.obj_butonBigClose = &big.button->gameObject();
  root.SetActive(false);
  return info;
}

}  // namespace

// Passes an empty `onClose`, so closing this popup runs btn_close and nothing more. The first
// entry, pass_info_1, is the headline.
PopupTutorialPass2& BuildPopupTutorialPass2(engine::Context& context, engine::Transform& parent) {
  return BuildInformationPopup<PopupTutorialPass2>(
      context, parent, "PopupTutorialPass2", "pass_info_title",
      {{kit::IconKind::Wood, "pass_info_1"}, {kit::IconKind::Star, "pass_info_2"}, {kit::IconKind::Chest, "pass_info_3"},
       {kit::IconKind::Gold, "pass_info_4"}},
      "ok", {});
}

// The caller supplies title, pages and closing text; `onClose` is moved on into the close
// listeners, which own it from then on.
PopupTutorialPass& BuildPopupTutorialPass(engine::Context& context, engine::Transform& parent, const char* titleTerm,
                                          const std::vector<InformationPage>& pages, const char* closeTerm,
                                          std::function<void()> onClose) {
  return BuildInformationPopup<PopupTutorialPass>(context, parent, "PopupTutorialPass", titleTerm, pages, closeTerm,
                                                  std::move(onClose));
}

}  // namespace game
