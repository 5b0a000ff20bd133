// The level screen's no-move offers: a booster used at once for gold or for a
// rewarded ad, bought from the buttons the no-move warning slides in.

#include "engine/core/transform.h"
#include "game/analytics/analytics_service.h"
#include "game/board/warning_no_move_control.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/store/ads_manager.h"
#include "game/ui/form_game_2.h"

namespace game {
namespace {

constexpr const char* kOfferPlace = "offer_ingame";

// Takes a pointer to member, so a caller names the button without holding the watcher. With no
// watcher in the scene, or no such button on it, nothing happens.
void SlideBack(engine::Ref<engine::Transform> WarningNoMoveControl::*button) {
  WarningNoMoveControl* watcher = WarningNoMoveControl::instance.get();
  if (engine::Transform* t = watcher ? (watcher->*button).get() : nullptr) watcher->SlideBack(*t);
}

}  // namespace

// False has two meanings: the manager or save is absent and nothing opens, or gold is short and
// the shop has opened. Callers stop on either, so a booster is used only after payment. Gold equal
// to the cost is enough.
bool FormGame_2::PayGoldOffer(std::int32_t cost, const char* item) {
  GameManager* central = GameManager::instance.get();
  SaveData* data = DataManager::LiveData();
  if (!central || !data) return false;
  if (data->gold < cost) {
    Btn_openShop();
    return false;
  }
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  central->ChangeGold(-cost, kOfferPlace, item);
  // Read after the charge, so the old amount is rebuilt by adding the cost: with 500 gold and a
  // cost of 200, the label runs from 500 to 300.
  TweenGold(data->gold + cost, data->gold);
  return true;
}

void FormGame_2::Btn_goldOfferUnscrew() {
  if (!GameManager::Exists() || !PayGoldOffer(GameManager::instance->costOfferBooster.costUnscrew, "unscrew")) return;
  // Raised before the use, so booster taps already wait while the screw is being picked. The undo
  // offers leave it alone.
  usingReviveUnscrew = true;
  UseUnscrew();  // which slides the offer back
  Analytics().booster_earn(kOfferPlace, "unscrew", 1);
}

void FormGame_2::Btn_goldOfferHammer() {
  if (!GameManager::Exists() || !PayGoldOffer(GameManager::instance->costOfferBooster.costHammer, "hammer")) return;
  usingReviveUnscrew = true;
  UseHammer(false);
  SlideBack(&WarningNoMoveControl::buttonGoldHammer);
  Analytics().booster_earn(kOfferPlace, "hammer", 1);
}

void FormGame_2::Btn_goldOfferUndo() {
  if (!GameManager::Exists() || !PayGoldOffer(GameManager::instance->costOfferBooster.costUndo, "undo")) return;
  UseUndo();
  SlideBack(&WarningNoMoveControl::buttonGoldUndo);
  Analytics().booster_earn(kOfferPlace, "undo", 1);
}

void FormGame_2::Btn_UnscrewAds() {
  ShowOfferAd("button_unscrew_ads", [](FormGame_2& hud) {
    hud.usingReviveUnscrew = true;
    hud.UseUnscrew();
    SlideBack(&WarningNoMoveControl::buttonAdsUnscrew);
  });
}

void FormGame_2::Btn_adsOfferUndo() {
  ShowOfferAd("button_undo_ads", [](FormGame_2& hud) {
    hud.UseUndo();
    SlideBack(&WarningNoMoveControl::buttonAdsUndo);
  });
}

// The reward is a plain function pointer, so the lambdas passed in capture nothing and get the HUD
// as their argument.
void FormGame_2::ShowOfferAd(const char* buttonName, void (*reward)(FormGame_2&)) {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  if (!AdsManager::Ins) return;
  // The ad may end after this screen is gone; the reference is checked again then, and the reward
  // is dropped if the HUD no longer exists.
  engine::Ref<FormGame_2> self = this;
  AdsManager::Ins->ShowRewardedAd(kOfferPlace, buttonName, [self, reward] {
    if (FormGame_2* hud = self.get()) reward(*hud);
  });
}

}  // namespace game
