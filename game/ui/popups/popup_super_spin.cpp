/*
 * Sells one turn of a prize wheel and pays out before the wheel is seen to move. The buy button
 * starts a purchase, whose callback runs Spin; that draws and grants the prize, saves it, and only
 * then starts the turning and the result routine. The result panel's close button hides the popup
 * and lets the home bar count up the gold won. `spinning` guards both the buy button and Spin, and
 * `thuongGold` carries a gold prize from Spin to that close.
 */
#include "game/ui/popups/popup_super_spin.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/random.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/timer.h"
#include "game/progression/lucky_spin_manager.h"
#include "game/server/profile_manager.h"
#include "game/store/iap_manager.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/ui_manager.h"
#include "game/ui/views/feedback.h"

namespace game {
namespace {

constexpr float kStopJitterDegrees = 15;
constexpr float kGoldCountDelay = 1;

// The spin manager's wheel comes first, the local one serves when there is no manager. Labels and
// draw both go through here, so the prizes shown and the prizes drawn have the same source.
const SpinWheel& SuperWheelInForce() {
  const LuckySpinManager* gate = LuckySpinManager::instance.get();
  return gate ? gate->superWheel : LocalSuperWheel();
}

}  // namespace

void PopupSuperSpin::OnEnable() {
  // Relabelled on each opening, since the wheel was built with the local prizes and the manager
  // may hold others.
  LabelSpinWheel(wheel, SuperWheelInForce());
  Analytics().iap_popup("superspin", "popup_super_spin", "Popup_Enable");
}

void PopupSuperSpin::Btn_spin() {
  if (spinning) return;
  PlayClickFeedback();
  IAPManager* store = IAPManager::Ins.get();
  if (!store) return;
  // The purchase may answer after this popup is gone, so the callback holds a Ref and tests it
  // before spinning.
  engine::Ref<PopupSuperSpin> self = this;
  store->ClickPurchase(IAPManager::kSuperSpinId, nullptr, [self] {
    if (self) self->Spin();
  }, false);
}

void PopupSuperSpin::Spin() {
  // Checked again here, because the purchase callback arrives later than the check in Btn_spin.
  if (spinning) return;
  spinning = true;
  if (engine::GameObject* button = obj_btnSpin.get()) button->SetActive(false);
  const SpinOutcome outcome = SpinAndGrant(SuperWheelInForce(), context().random());
  result = outcome.segment;
  // Only coins are counted up on closing; any other prize leaves 0, which Btn_closeDone reads as
  // nothing to animate.
  thuongGold = outcome.prize.bonusItemTypes == RewardType::COIN ? outcome.prize.itemValue1 : 0;
  ShowSpinPrize(rewardPanel, outcome.prize);
  // Saved now, so a kill while the wheel turns keeps the bought prize.
  if (DataManager* saves = DataManager::instance.get()) saves->SaveData();
  ProfileManager::Ins(context()).PushDataToServer();
  if (UIManager* shell = UIManager::instance.get()) shell->BlockInput();
  TurnSpinWheel(*this, wheel, result, context().random().Range(-kStopJitterDegrees, kStopJitterDegrees));
  StartRoutine(IESpinResult(rewardPanel, spinning, nullptr));
}

void PopupSuperSpin::Btn_closeDone() {
  PlayClickFeedback();
  gameObject().SetActive(false);
  const SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  if (thuongGold > 0 && data && central) {
    // Spin has already granted the gold, so the balance is the end of the count: with 1200 now and
    // 200 won it runs from 1000 to 1200. The timer is given the game manager, not this popup,
    // which has just been deactivated. The lambda copies both numbers, since thuongGold is cleared
    // below.
    const std::int32_t to = data->gold;
    const std::int32_t from = to - thuongGold;
    Timer::Schedule(*central, kGoldCountDelay, [from, to] {
      if (FormHome_2* bar = HomeMenuBar()) bar->TweenGold(from, to);
    });
  }
  thuongGold = 0;
}

void PopupSuperSpin::Btn_close() {
  PlayClickFeedback();
  gameObject().SetActive(false);
}

namespace {

constexpr engine::Vec2 kPanelSize{330, 500};
constexpr float kWheelSide = 250;
constexpr engine::Vec2 kButtonSize{220, 56};
constexpr engine::Vec2 kOfferSize{280, 44};

}  // namespace

PopupSuperSpin& BuildPopupSuperSpin(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame =
      kit::AddPopupPanel(context, parent, "PopupSuperSpin", kit::Term(context, "super_spin_title"), kPanelSize);
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  PopupSuperSpin& popup = frame.root->gameObject().AddComponent<PopupSuperSpin>();
  frame.closeButton->onClick.AddListener([&popup] { popup.Btn_close(); });
  kit::Column content = kit::AsColumn(*frame.content, {.spacing = 10, .padding = {0, 0, 12, 12},
                                                         .along = kit::Align::Start, .size = kit::StackSize::Placed});
  kit::AddLabel(context, "Offer", content, kit::Sized(kOfferSize), kit::Term(context, "super_spin_offer"),
                kit::type::kBody);
  popup.wheel = AddSpinWheel(context, content, kWheelSide, LocalSuperWheel());
  kit::KitButton buy = kit::AddButton(context, content,
                                      {"Buy", kit::Term(context, "super_spin_buy"), kit::ButtonStyle::Purple,
                                       kit::ButtonBadge::None, 0, kit::Sized(kButtonSize)});
  buy.button->onClick.AddListener([&popup] { popup.Btn_spin(); });
  popup.obj_btnSpin = &buy.button->gameObject();
  popup.rewardPanel = AddSpinResultPanel(context, frame.panel->transform(), [&popup] { popup.Btn_closeDone(); });
  frame.root->gameObject().SetActive(false);
  return popup;
}

}  // namespace game
