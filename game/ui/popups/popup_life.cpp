/*
 * Shows the player's lives and lets an empty stock be refilled for gold or by the day's free turn.
 * BuildPopupLife lays out the labels and buttons once and leaves the popup hidden; from then on
 * Update reads the live save each frame and decides which blocks are visible, so the button
 * handlers change the save and leave the labels to it. Both refill handlers end in the same
 * helper, which fills the lives and stops the countdown. OnEnable has to run at each showing,
 * because it renews the free turn that Update and the free button both consult.
 */
#include "game/ui/popups/popup_life.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/store/offers/pack_popups.h"
#include "game/ui/form_home_2.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/popups/popup_interaction_ui.h"

namespace game {
namespace {

void Click() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

// Skips an empty reference, so Update can run on a popup whose parts are not all wired.
void Set(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// Common end of the paid and the free refill. The lives are set to the maximum, not added to, so
// the result cannot exceed it. The countdown stops because there is no life left to wait for.
// `offer` may be null; its ad button is then simply left out.
void Refilled(SaveData& data, PopupOfferLive* offer) {
  data.life = data.maxLive;
  if (GameManager* central = GameManager::instance.get()) central->StopCountFillLife();
  if (engine::Button* ad = offer ? offer->btn_ads.get() : nullptr) ad->interactable = false;
}

}  // namespace

// Does nothing until the internet time is known; the day is then compared at a later showing.
void Popup_Life::OnEnable() {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  if (!data || !central || !central->InternetTimeKnown()) return;
  const std::int32_t today = GameConst::DayNumber(central->GetTimeLocal());
  // Strictly greater: with day 120 saved, day 121 renews the free refill, while 120 again or an
  // earlier 119 leaves it as it was.
  if (today > data->dayFreeLive) {
    data->dayFreeLive = today;
    data->freeFillLiveToday = false;
  }
}

void Popup_Life::Update() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  if (txt_countLive) txt_countLive->text = std::to_string(data->life);
  for (engine::UiText* plus : {txt_plus1.get(), txt_plus2.get()})
    if (plus) plus->text = "+" + std::to_string(data->maxLive);
  // At or above the maximum counts as full, and both blocks at the foot are hidden before
  // returning, so nothing from an emptier state stays on screen.
  const bool full = data->life >= data->maxLive;
  Set(obj_clock, !full);
  Set(obj_FullLife, full);
  if (full) {
    Set(obj_noFullHasButton, false);
    Set(obj_nofullClock, false);
    return;
  }
  if (txt_time) txt_time->text = GameHelper::FormatTimeMMSS(data->timeCountFillHeart);
  // With a maximum of 5, for example, 3 lives show the clock and the waiting line, and 0 lives
  // show the clock and the refill block.
  const bool none = data->life <= 0;
  Set(obj_noFullHasButton, none);
  Set(obj_nofullClock, !none);
  // The two conditions differ only in the day's flag, so one refill button shows at a time, the
  // free one first.
  Set(obj_buttonFree, none && !data->freeFillLiveToday);
  Set(obj_buttonNormal, none && data->freeFillLiveToday);
}

void Popup_Life::Open(const char* place) {
  gameObject().SetActive(true);
  // Without a recorder on the object the popup still opens; the place is just not noted.
  if (auto* interaction = gameObject().GetComponent<PopupInteractionUI>()) interaction->SetPopupPlace(place);
}

void Popup_Life::Btn_FillLive() {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  Click();
  // Sent before the checks below, so a press that ends in the shop is reported too.
  Analytics().button_press("btn_fill_live_gold", "scene_live", "gameplay");
  if (!data || !central) return;
  FormHome_2* bar = HomeMenuBar();
  if (data->gold < kRefillPrice) {
    if (bar) bar->Btn_shop();
    gameObject().SetActive(false);
    return;
  }
  central->ChangeGold(-kRefillPrice, "live", "fill_live");
  // The price is already taken here, so the counter's starting value is rebuilt by adding it back:
  // 1000 gold becomes 100, and the bar runs from 1000 to 100.
  if (bar) bar->TweenGold(data->gold + kRefillPrice, data->gold);
  Refilled(*data, popupOfferLive.get());
}

void Popup_Life::Btn_fillFree() {
  SaveData* data = DataManager::LiveData();
  Click();
  // The saved flag is tested here as well as in Update, so a second press on the same day gives no
  // second refill.
  if (!data || data->freeFillLiveToday) return;
  data->freeFillLiveToday = true;
  Refilled(*data, popupOfferLive.get());
}

void Popup_Life::Btn_Close() {
  Click();
  gameObject().SetActive(false);
}

namespace {

constexpr engine::Vec2 kPanelSize{320, 380};
constexpr engine::Vec2 kHeartSize{100, 100};
constexpr engine::Vec2 kCountSize{60, 40};
constexpr engine::Vec2 kMaxSize{60, 30};
constexpr engine::Vec2 kLineSize{260, 36};
constexpr engine::Vec2 kNextSize{140, 30};
constexpr engine::Vec2 kTimeSize{90, 30};
constexpr engine::Vec2 kWaitSize{260, 30};
constexpr engine::Vec2 kRefillSize{240, 60};
constexpr float kHeartGap = 24;

}  // namespace

// Stacks the parts from top to bottom and hands their references to the popup. The count, maximum
// and time labels start empty and get their text from the first Update.
Popup_Life& BuildPopupLife(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "Popup_Life", "Lives", kPanelSize);
  // Added after the panel's own parts, so it is moved to the first place among them to lie
  // underneath.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  engine::GameObject& root = frame.root->gameObject();
  // The day's check runs each time it is shown, not when it is built.
  root.SetActive(false);
  auto& popup = root.AddComponent<Popup_Life>();
  root.AddComponent<PopupInteractionUI>();
  // Top down: the lives in the heart, when the next one comes (or that they are full); the refill at the foot.
  const kit::Column content =
      kit::AsColumn(*frame.content, {.padding = {0, 0, 10, 18}, .size = kit::StackSize::Placed});
  // The heart stays centred: a gap as wide as the maximum's label balances it.
  const kit::Row count = kit::AddRow(context, "Count", content, {.across = kit::Align::Center});
  kit::AddSpace(context, count, kMaxSize.x);
  engine::UiImage& heart =
      kit::AddImage(context, "Heart", count, kit::Sized(kHeartSize), kit::IconSprite(kit::IconKind::Life));
  popup.txt_countLive = &kit::AddLabel(context, "Lives", heart.transform(), kit::Sized(kCountSize), "",
                                       kit::type::kTitle, kit::palette::kTextLight);
  popup.txt_plus1 = &kit::AddLabel(context, "Max", count, kit::Sized(kMaxSize), "", kit::type::kBody);
  kit::AddSpace(context, content, kHeartGap);
  popup.obj_FullLife =
      &kit::AddLabel(context, "Full", content, kit::Sized(kLineSize), "Your lives are full", kit::type::kHeading)
           .gameObject();
  const kit::Row clock = kit::AddRow(context, "Clock", content,
                                     {.padding = {0, 5, 0, 0}, .across = kit::Align::Center,
                                      .size = kit::StackSize::Placed, .placement = kit::Sized(kLineSize)});
  popup.obj_clock = &clock.rect().gameObject();
  kit::AddLabel(context, "Next", clock, kit::Sized(kNextSize), "Next life in", kit::type::kBody);
  kit::AddSpring(context, clock);
  popup.txt_time = &kit::AddLabel(context, "Time", clock, kit::Sized(kTimeSize), "", kit::type::kHeading);
  kit::AddSpring(context, content);
  // This line and the refill column below share the foot of the panel; Update shows one of them,
  // or neither when the lives are full.
  popup.obj_nofullClock = &kit::AddLabel(context, "Wait", content, kit::Sized(kWaitSize),
                                         "Play on while lives come back", kit::type::kBody)
                               .gameObject();
  // The refill for gold, or free once a day: one of the two.
  const kit::Column refill = kit::AddColumn(context, "Refill", content);
  popup.obj_noFullHasButton = &refill.rect().gameObject();
  popup.txt_plus2 = &kit::AddLabel(context, "RefillMax", refill, kit::Sized(kMaxSize), "", kit::type::kHeading);
  // The button handlers hold this reference and test it, so a press after the popup is gone does
  // nothing.
  engine::Ref<Popup_Life> owner = &popup;
  kit::KitButton gold = kit::AddButton(context, refill,
                                       {"Refill", "Refill", kit::ButtonStyle::Primary, kit::ButtonBadge::Price,
                                        Popup_Life::kRefillPrice, kit::Sized(kRefillSize)});
  gold.button->onClick.AddListener([owner] { if (owner) owner->Btn_FillLive(); });
  popup.obj_buttonNormal = &gold.button->gameObject();
  kit::KitButton free = kit::AddButton(context, refill,
                                       {"RefillFree", "Refill free", kit::ButtonStyle::Secondary, kit::ButtonBadge::None,
                                        0, kit::Sized(kRefillSize)});
  free.button->onClick.AddListener([owner] { if (owner) owner->Btn_fillFree(); });
  popup.obj_buttonFree = &free.button->gameObject();
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_Close(); });
  root.SetActive(false);
  return popup;
}

}  // namespace game
