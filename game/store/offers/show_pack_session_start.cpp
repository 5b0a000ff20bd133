/*
 * Picks one of four chains of popups and runs it step by step. Open asks AdvanceRotation for the
 * chain number and starts ie_showBigEvent_EventPack with the chain's next step as a member
 * pointer; each step then hands on through RunNext, and a null step ends the chain by unblocking
 * input. Steps wait for an earlier popup by polling whether it is still active. The shared
 * countShow rises with each offer shown and limits the later ones.
 */
#include "game/store/offers/show_pack_session_start.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_const.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/store/iap_manager.h"
#include "game/store/offer_catalogue.h"
#include "game/store/qa_manager.h"
#include "game/ui/form_home_2.h"
#include "game/ui/popups/popup_interaction_ui.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

constexpr std::int32_t kRestartAfterSeconds = 600;
constexpr std::int32_t kTreasureLevel = 30;
constexpr std::int32_t kEventPackLevel = 10;
constexpr std::int32_t kLastEventPack = 2;
constexpr float kSettle = 0.1f;
constexpr const char* kTrigger = "Show_Pack_SessionStart";

void Unblock() {
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
}

// A popup that does not exist counts as closed, so a wait on it ends at once.
bool Inactive(const engine::Ref<engine::GameObject>& popup) { return !popup || !popup->activeSelf(); }

const char* EventPackId(std::int32_t index) {
  return index <= 0 ? product_ids::kEventNew1 : index == 1 ? product_ids::kEventNew2 : product_ids::kEventNew3;
}

}  // namespace

// Returns the chain to run now and stores the one for next time. Calls less than 600 seconds apart
// give 0, 1, 2, 3, 3 when nothing is skipped; the gap is measured from the previous call, not the
// first. Both skips can apply in one call: with the event packs used up, the starter pack and no
// ads owned and no limited offer due, state 0 goes to 2, so 2 is returned and 3 stored.
std::int32_t AdvanceRotation(SaveData& data, std::int32_t now, bool limitedOfferDue) {
  if (now - data.lastSessionStartAt >= kRestartAfterSeconds) data.countIndexShowIAPStart = 0;
  data.lastSessionStartAt = now;
  std::int32_t& state = data.countIndexShowIAPStart;
  if (state == 0 && data.index_crazysummer2024 >= 3 && data.isStarterPack) state = 1;
  if (state == 1 && data.isNoAds && !limitedOfferDue) state = 2;
  const std::int32_t chain = state;
  if (state < 3) ++state;
  return chain;
}

void ShowPackSessionStart::Open() {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  if (!data || !central) return;
  // Raised before the waitingEndPass test, so calls that show no popup count too.
  data->countPushNoti += 1;
  if (data->waitingEndPass) return;
  QAManager* offers = QAManager::instance.get();
  const bool limitedDue = offers && offers->CanShowLimitedOffer();
  switch (AdvanceRotation(*data, GameConst::SecondNumber(central->GetTimeLocal()), limitedDue)) {
    case 3:
      // This chain has no step after the treasure check, so input is released straight away.
      Unblock();
      StartRoutine(ie_showBigEvent_EventPack(nullptr));
      break;
    case 2: StartRoutine(ie_showBigEvent_EventPack(&ShowPackSessionStart::ie_showConLai)); break;
    case 1: StartRoutine(ie_showBigEvent_EventPack(&ShowPackSessionStart::ie_showRemoveAdsPack)); break;
    default: StartRoutine(ie_showBigEvent_EventPack(&ShowPackSessionStart::ie_showEventPack)); break;
  }
  // Keeps the rotation state and time that AdvanceRotation has just changed.
  if (DataManager::Exists()) DataManager::instance->SaveData();
}

// The next step starts as a routine of its own, so the current one can finish without waiting for
// it.
void ShowPackSessionStart::RunNext(Step next) {
  if (next) StartRoutine((this->*next)());
  else Unblock();
}

engine::Routine ShowPackSessionStart::ie_showBigEvent_EventPack(Step next) {
  const BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  // Kept in a member because WaitForTreasure later asks for the popup of the same kind.
  zidud = treasures && treasures->timeLeftZidudTreasure > 0;
  const SaveData* data = DataManager::LiveData();
  const bool started = data && (zidud ? data->zidudTreasureStarted : data->specialTreasureStarted);
  if (data && FormHome_2::Online() && data->level >= kTreasureLevel && !started) {
    co_await engine::WaitSeconds{kSettle};
    Unblock();
    if (openFeature) openFeature(zidud ? "ZidudTreasure" : "SpecialTreasure");
  }
  // Runs whether or not the feature was opened; waiting for its popup to close is left to the next
  // step, through WaitForTreasure.
  RunNext(next);
}

engine::Routine ShowPackSessionStart::WaitForTreasure() {
  engine::GameObject* popup = treasurePopup ? treasurePopup(zidud) : nullptr;
  if (!popup) co_return;
  // A ref and not the bare pointer, so the wait also ends if the popup is destroyed.
  engine::Ref<engine::GameObject> waited = popup;
  co_await engine::WaitUntil{[waited] { return !waited || !waited->activeSelf(); }};
}

engine::Routine ShowPackSessionStart::ShowOffer(engine::GameObject& popup, const char* offerShowId,
                                                const char* popupPackId, const char* popupPlace) {
  // The popup is held by reference across this pause and must outlive it.
  co_await engine::WaitSeconds{kSettle};
  Unblock();
  popup.SetActive(true);
  if (auto* interaction = popup.GetComponent<PopupInteractionUI>()) interaction->SetPopupPlace("offer");
  Analytics().iap_offer_show(offerShowId, "offer_start", "home");
  // Skipped for a null pack id, which ie_showLimited passes.
  if (popupPackId) Analytics().iap_popup(popupPackId, popupPlace, kTrigger);
  ++countShow;
}

engine::Routine ShowPackSessionStart::ie_showEventPack() {
  co_await WaitForTreasure();
  const SaveData* data = DataManager::LiveData();
  // The level test means 10 and up. Pack indices 0 to 2 are still to be sold, and 3 means all have
  // been gone through.
  if (data && data->level > kEventPackLevel - 1 && data->index_crazysummer2024 <= kLastEventPack &&
      data->showEvent_crazysummer2024 && FormHome_2::Online() && obj_popupValentine) {
    if (obj_buttonValentine) obj_buttonValentine->SetActive(true);
    co_await ShowOffer(*obj_popupValentine, "popup_event", EventPackId(data->index_crazysummer2024), "popup_event_pack");
  }
  RunNext(&ShowPackSessionStart::ie_showBoosterPack);
}

engine::Routine ShowPackSessionStart::ie_showBoosterPack() {
  co_await engine::WaitUntil{[this] { return Inactive(obj_popupValentine); }};
  const SaveData* data = DataManager::LiveData();
  // No step resets countShow, so the limit spans all chains run by this component. At 2 shown this
  // offer still passes, while the remove-ads and limited steps, which allow at most 1, do not.
  if (data && FormHome_2::Online() && countShow <= 2 && data->countBoosterPack <= 1 && obj_popupBoosterPack)
    co_await ShowOffer(*obj_popupBoosterPack, "popup_boosterpack", "boosterpack", "popup_booster_pack");
  RunNext(&ShowPackSessionStart::ie_showHotDeal);
}

engine::Routine ShowPackSessionStart::ie_showHotDeal() {
  co_await engine::WaitUntil{[this] { return Inactive(obj_popupBoosterPack); }};
  if (FormHome_2::Online() && countShow <= 2 && obj_popupHotdeal)
    co_await ShowOffer(*obj_popupHotdeal, "popup_hotdeal", "hotdeal", "popup_hotdeal_pack");
  RunNext(nullptr);
}

engine::Routine ShowPackSessionStart::ie_showRemoveAdsPack() {
  co_await WaitForTreasure();
  const SaveData* data = DataManager::LiveData();
  if (data && FormHome_2::Online() && countShow <= 1 && !data->isNoAds && data->firstInter && popup_noAds)
    co_await ShowOffer(*popup_noAds, "popup_noAds", "removeadspack", "popup_remove_ads_pack_home");
  RunNext(&ShowPackSessionStart::ie_showLimited);
}

engine::Routine ShowPackSessionStart::ie_showLimited() {
  co_await engine::WaitUntil{[this] { return Inactive(popup_noAds); }};
  QAManager* offers = QAManager::instance.get();
  if (offers && FormHome_2::Online() && countShow <= 1 && offers->CanShowLimitedOffer() && popupLimitedOffer) {
    // The next trigger is set before the popup shows. The capping is in minutes: 30 becomes 1800
    // seconds from now.
    offers->nextLimitedOfferTrigger =
        GameManager::instance->GetTimeLocal().AddSeconds(offers->limitedOfferDatas.limitedOfferTriggerCapping * 60.0);
    // The popup sends its own iap_popup events when it shows.
    co_await ShowOffer(*popupLimitedOffer, "PopupLimitedOffer", nullptr, nullptr);
  }
  RunNext(nullptr);
}

engine::Routine ShowPackSessionStart::ie_showConLai() {
  co_await WaitForTreasure();
  const SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  // Opens a feature and not an offer, so countShow is neither tested nor raised.
  if (data && central && FormHome_2::Online() && data->level >= central->level_unlock_lava &&
      !data->doneLavaQuestToday && !data->loseLavaQuestToday && !data->startSessionLava && openFeature) {
    co_await engine::WaitSeconds{kSettle};
    Unblock();
    openFeature("LavaQuest");
    Unblock();
  }
  RunNext(nullptr);
}

}  // namespace game
