/*
 * Sells a pack of one of two boosters for gold from a single panel that is built hidden and then
 * reused. Open shows the panel with one offer, and that offer's button leads through its Btn_buy
 * method into Buy, together with the matching counter of the live save. Buy either takes the gold,
 * adds the stock and hides the panel, or leads to the shop when gold is short. The win streak
 * popup and the home menu bar are optional partners, tested before use.
 */
#include "game/ui/popups/popup_buy_booster_win_streak.h"

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/ui/form_home_2.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/popups/popup_win_streak.h"

namespace game {
namespace {

void Feedback(SOUND_TYPE cue) {
  Sound().PlaySound(cue);
  Haptics().TriggerVibrate();
}

}  // namespace

// Index 0 shows the lightning offer and 1 the hourglass; another value opens the panel with
// neither. Both objects are set on every call, so the offer from an earlier opening does not
// linger.
void PopupBuyBooster_winStreak::Open(std::int32_t index) {
  Feedback(SOUND_TYPE::POPUP_CLICK);
  gameObject().SetActive(true);
  if (obj_lightning) obj_lightning->SetActive(index == 0);
  if (obj_hourGlass) obj_hourGlass->SetActive(index == 1);
}

// `stock` refers straight into the live save, so adding to it changes the player's count in place.
// `price` is a positive amount for the whole pack, not for one booster.
void PopupBuyBooster_winStreak::Buy(std::int32_t& stock, std::int32_t price, const char* booster, const char* item) {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  // Both are checked before anything changes, so a purchase can't add boosters without a manager
  // there to take the gold.
  if (!data || !central) return;
  FormHome_2* bar = HomeMenuBar();
  // Gold equal to the price is enough: 500 gold buys a pack at 500, while 499 goes to the shop.
  if (data->gold < price) {
    // Short of gold: the shop, on Home.
    if (bar) {
      // Both popups are hidden before the shop opens so that they don't stay over it. Without a
      // menu bar this panel stays open and nothing is bought.
      if (popupWinStreak) popupWinStreak->gameObject().SetActive(false);
      gameObject().SetActive(false);
      bar->Btn_shop();
    }
    return;
  }
  Feedback(SOUND_TYPE::UI_CLICK);
  stock += kBoostersBought;
  Analytics().booster_earn("popup_buy_booster", booster, kBoostersBought);
  central->ChangeGold(-price, "popup_buy_booster", item);
  // This has to follow ChangeGold, as it takes data->gold to be the lowered amount and adds the
  // price back for the starting figure. From 1000 gold at a price of 300, the save then holds 700
  // and the bar runs from 1000 to 700.
  if (bar) bar->TweenGold(data->gold + price, data->gold);
  // Refreshed after the stock has grown, so the win streak popup shows the new count.
  if (popupWinStreak) popupWinStreak->UpdateBoosterStatus();
  gameObject().SetActive(false);
}

void PopupBuyBooster_winStreak::Btn_buyLightning() {
  // The save is checked here because a reference to its counter can't be formed without it; with
  // no live save the button does nothing.
  if (SaveData* data = DataManager::LiveData()) Buy(data->tl_lightning, kLightningPrice, "lightning", "buy_lightning");
}

void PopupBuyBooster_winStreak::Btn_buyHourGlass() {
  if (SaveData* data = DataManager::LiveData()) Buy(data->tl_hourGlass, kHourGlassPrice, "hourGlass", "buy_hourGlass");
}

void PopupBuyBooster_winStreak::Btn_close() {
  gameObject().SetActive(false);
  Feedback(SOUND_TYPE::UI_CLICK);
}

namespace {

constexpr engine::Vec2 kPanelSize{300, 320};
constexpr engine::Vec2 kIconSize{90, 90};
constexpr engine::Vec2 kCountSize{200, 30};
constexpr engine::Vec2 kBuySize{220, 60};
constexpr float kTopInset = 15;
constexpr float kBottomInset = 10;

// One booster's offer over the whole content (one of the two shows): its icon and count, Buy at the foot.
engine::GameObject& Offer(engine::Context& context, engine::Transform& content, const char* name, kit::IconKind icon,
                          std::int32_t price, PopupBuyBooster_winStreak& popup,
                          void (PopupBuyBooster_winStreak::*buy)()) {
  // The two offers fill the same area, so they would overlap if both were active; Open keeps them
  // apart.
  const kit::Column offer = kit::AddColumn(context, name, content,
                                           {.padding = {0, 0, kTopInset, kBottomInset}, .size = kit::StackSize::FillParent});
  kit::AddImage(context, "Icon", offer, kit::Sized(kIconSize), kit::IconSprite(icon));
  kit::AddLabel(context, "Count", offer, kit::Sized(kCountSize),
                "x" + std::to_string(PopupBuyBooster_winStreak::kBoostersBought), kit::type::kHeading);
  // The spring takes up the height left over between the count and the button.
  kit::AddSpring(context, offer);
  kit::KitButton button = kit::AddButton(
      context, offer, {"Buy", "Buy", kit::ButtonStyle::Primary, kit::ButtonBadge::Price, price, kit::Sized(kBuySize)});
  engine::Ref<PopupBuyBooster_winStreak> owner = &popup;
  // The button keeps a pointer to the member function, which lets one builder serve both boosters;
  // the owner is looked up at the click and skipped if gone.
  button.button->onClick.AddListener([owner, buy] { if (PopupBuyBooster_winStreak* p = owner.get()) (p->*buy)(); });
  return offer.rect().gameObject();
}

}  // namespace

PopupBuyBooster_winStreak& BuildPopupBuyBoosterWinStreak(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "PopupBuyBooster_winStreak", "Boosters", kPanelSize);
  // The dimmer is added after the panel's own parts, so it is moved to first sibling to lie behind
  // them instead of covering them.
  kit::AddDimmer(context, frame.root->transform()).transform().SetAsFirstSibling();
  auto& popup = frame.root->gameObject().AddComponent<PopupBuyBooster_winStreak>();
  engine::Transform& content = frame.content->transform();
  popup.obj_lightning = &Offer(context, content, "Lightning", kit::IconKind::Lightning,
                               PopupBuyBooster_winStreak::kLightningPrice, popup, &PopupBuyBooster_winStreak::Btn_buyLightning);
  popup.obj_hourGlass = &Offer(context, content, "HourGlass", kit::IconKind::Hourglass,
                               PopupBuyBooster_winStreak::kHourGlassPrice, popup, &PopupBuyBooster_winStreak::Btn_buyHourGlass);
  engine::Ref<PopupBuyBooster_winStreak> owner = &popup;
  frame.closeButton->onClick.AddListener([owner] { if (owner) owner->Btn_close(); });
  // Hidden last, once the offers are wired; both are still active at this point, and Open picks
  // one before the player sees the panel.
  frame.root->gameObject().SetActive(false);
  return popup;
}

}  // namespace game
