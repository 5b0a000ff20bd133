/*
 * Builds and closes the two popups that report how a purchase ended. Both come from one template
 * and differ in their terms and in what Close does: failure just hides, while success first
 * notifies the purchase flow, then runs the pending action, then hides. AddPurchaseResultPopups
 * places them on a canvas of their own and hands them to the GameManager, through which the rest
 * of the game can reach them.
 */
#include "game/ui/popups/popup_purchase_result.h"

#include <utility>

#include "engine/core/context.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/store/iap_manager.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/kit_terms.h"
#include "game/ui/level/level_popup_frame.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

constexpr engine::Vec2 kPanel{300, 250};
constexpr engine::Vec2 kMessageSize{260, 64};
constexpr engine::Vec2 kOkSize{180, 56};
constexpr float kInset = 8;

// A result popup: its message and an OK button, both closing it.
template <class Popup>
Popup& BuildResult(engine::Context& context, engine::Transform& parent, const char* name, const char* title,
                   const char* message) {
  kit::PopupPanel frame = AddLevelPopupFrame(context, parent, name, "", kPanel);
  kit::UseTerm(*frame.title, title);
  engine::GameObject& root = frame.root->gameObject();
  // Any type used here needs a popupGO member and a Close method, since the template sets the one
  // and wires both buttons to the other.
  auto& popup = root.AddComponent<Popup>();
  popup.popupGO = &root;
  // The message at the top, OK at the foot.
  const kit::Column content =
      kit::AsColumn(*frame.content, {.padding = {0, 0, kInset, kInset}, .size = kit::StackSize::Placed});
  kit::AddTermLabel(context, "Message", content, kit::Sized(kMessageSize), message, kit::type::kBody,
                    kit::palette::kInk, false);
  // Takes up the slack between message and button: 64 + 56 and two insets of 8 fill only 136 of
  // the 250 panel height.
  kit::AddSpring(context, content);
  kit::AddTermButton(context, content,
                     {"Ok", "ok", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized(kOkSize)})
      .button->onClick.AddListener([&popup] { popup.Close(); });
  frame.closeButton->onClick.AddListener([&popup] { popup.Close(); });
  return popup;
}

}  // namespace

void PopupPurchaseFail::Close() {
  PlayClickFeedback();
  if (popupGO) popupGO->SetActive(false);
}

void PopupPurchaseSuccess::Close() {
  PlayClickFeedback();
  if (closeSuccess) closeSuccess();
  // The action is moved out and the member emptied before the call. A second Close, even one made
  // by the action itself, therefore finds nothing to run, and an action set during the call is
  // kept for the next close. closeSuccess is not emptied and runs at each close.
  if (afterAction) std::exchange(afterAction, nullptr)();
  if (popupGO) popupGO->SetActive(false);
}

void AddPurchaseResultPopups(engine::Context& context) {
  // A purchase may be made from any other popup: its result shows over them all.
  engine::RectTransform& layer = engine::CreateUiElement(context, "PurchaseResultPopups", nullptr);
  // One above the order of the other popups' canvas, so a result is drawn over the popup the
  // purchase was made from.
  layer.gameObject().AddComponent<engine::Canvas>().SetSortingOrder(kPopupCanvasOrder + 1);
  PopupPurchaseSuccess& success = BuildPopupPurchaseSuccess(context, layer.transform());
  success.closeSuccess = [] {
    if (IAPManager* purchases = IAPManager::Ins.get()) purchases->CloseSuccess();
  };
  PopupPurchaseFail& fail = BuildPopupPurchaseFail(context, layer.transform());
  // Without a GameManager the popups are still built, just not registered. With one, the
  // assignments below replace the references left by an earlier scene.
  if (!GameManager::Exists()) return;
  GameManager::instance->popupPurchaseSuccess = &success.gameObject();
  GameManager::instance->popupPurchaseFail = &fail.gameObject();
}

PopupPurchaseFail& BuildPopupPurchaseFail(engine::Context& context, engine::Transform& parent) {
  return BuildResult<PopupPurchaseFail>(context, parent, "PopupPurchaseFail", "purchase_fail_title",
                                        "purchase_fail_body");
}

PopupPurchaseSuccess& BuildPopupPurchaseSuccess(engine::Context& context, engine::Transform& parent) {
  return BuildResult<PopupPurchaseSuccess>(context, parent, "PopupPurchaseSuccess", "purchase_success_title",
                                           "purchase_success_body");
}

}  // namespace game
