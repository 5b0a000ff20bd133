/*
 * Picks at most one popup for a Home visit and opens it once the screen has come to rest.
 * SessionPopupDecision gathers the save data, race result and network state, ChooseSessionPopup
 * ranks them, and the winner either opens at once (the session-start offers) or starts a routine
 * that waits first. Those routines share the waits below, open through OpenSessionPopup and
 * release the shell's input with Unblock. Because the waits span frames, they read the save again
 * afterwards rather than rely on what the decision saw.
 */
#include "game/ui/home_session_popup.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/routines/routine.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/events/event_space_mission_manager.h"
#include "game/events/sky_race_manager.h"
#include "game/store/offer_catalogue.h"
#include "game/store/offers/show_pack_session_start.h"
#include "game/store/user_proprety_manager.h"
#include "game/ui/form_home_2.h"
#include "game/ui/home_cards.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/pass/popup_pass_end_reward.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Event packs show from this saved level on; there are three of them.
constexpr std::int32_t kEventPackLevel = 10;
// Largest valid index into the ids of EventPackId; a saved index of 3 means no pack is left.
constexpr std::int32_t kLastEventPack = 2;
constexpr float kSettle = 0.1f;
// How long the path still glides after the advance began.
constexpr float kAdvanceTail = 1.9f;

// Time left on the Zidud treasure selects its flag; otherwise, also without a manager, the special
// treasure's flag counts. SessionPopupDecision and ie_showBig repeat this test, so all three must
// change together or the flag would belong to another treasure than the one opened.
bool TreasureStarted(const SaveData& data) {
  const BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  const bool zidud = treasures && treasures->timeLeftZidudTreasure > 0;
  return zidud ? data.zidudTreasureStarted : data.specialTreasureStarted;
}

const char* EventPackId(std::int32_t index) {
  const char* ids[] = {product_ids::kEventNew1, product_ids::kEventNew2, product_ids::kEventNew3};
  // The clamp keeps the array access in range for any saved index: -1 gives the first id, 5 the
  // third.
  return ids[std::clamp(index, 0, kLastEventPack)];
}

// The pass screen or its season's end reward is up: the invitation waits until it is closed.
bool PassPopupShown() {
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  return registry &&
         (registry->ExitsPopupAndActive<PopupMasterPass>() || registry->ExitsPopupAndActive<PopupPassEndReward>());
}

bool SkyRacePointsWaiting() {
  return SkyRaceManager::Exists() && SkyRaceManager::instance->skyRaceSaveData.waitingPoint > 0;
}

bool SpaceMissionPointsWaiting() {
  return EventSpaceMissionManager::Exists() && EventSpaceMissionManager::instance->spaceMissionSeasonData.waitingPoint > 0;
}

void Unblock() {
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
}

}  // namespace

// The order of the tests is the priority. At level 30 with an unstarted treasure, offline and with
// the offers already shown, a due event pack wins; online, the treasure does.
SessionPopup ChooseSessionPopup(const SessionPopupInputs& in) {
  const bool treasureDue = in.level >= kTreasureLevel && !in.treasureStarted;
  // Tested before the race and without asking for the network. The invitation can be chosen this
  // early because ie_showBig holds it back until the season end is dealt with.
  if (in.waitingEndPass) return treasureDue ? SessionPopup::TreasureInvitation : SessionPopup::None;
  if (in.raceEnded) return SessionPopup::None;
  if (!in.sessionOffersShown) return SessionPopup::SessionStartOffers;
  if (treasureDue && in.online) return SessionPopup::TreasureInvitation;
  if (in.hasEventPack) return SessionPopup::EventPack;
  return SessionPopup::RemoveAds;
}

void FormHome_2::SessionPopupDecision() {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  if (!data || !central) return;
  // An unset raceJustEnded hook counts as no race.
  const bool raceEnded = raceJustEnded && raceJustEnded();
  const bool online = Online();
  // A race's result takes the visit: the treasure of the day counts as started without its invitation.
  if (raceEnded && data->level >= kTreasureLevel && online) {
    const BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
    if (treasures && treasures->timeLeftZidudTreasure > 0) data->zidudTreasureStarted = true;
    else data->specialTreasureStarted = true;
  }
  // Must agree with the test CheckEventPack makes after its waits, which decides whether the pack
  // really opens.
  hasEventPack = data->level >= kEventPackLevel && !data->showEvent_crazysummer2024 &&
                 data->index_crazysummer2024 <= kLastEventPack;
  SessionPopupInputs in;
  in.raceEnded = raceEnded;
  in.waitingEndPass = data->waitingEndPass;
  in.sessionOffersShown = central->showOfferSessionStart;
  in.level = data->level;
  in.online = online;
  // Read after the race block above, so a treasure just marked as started is no longer due in this
  // same decision.
  in.treasureStarted = TreasureStarted(*data);
  in.hasEventPack = hasEventPack;
  sessionPopup = ChooseSessionPopup(in);
  switch (sessionPopup) {
    case SessionPopup::SessionStartOffers:
      // The inputs already hold the old value, so this affects later decisions only. It is set
      // whether or not the offers could open.
      central->showOfferSessionStart = true;
      OpenSessionPopup("SessionStartOffers");
      break;
    case SessionPopup::TreasureInvitation: StartRoutine(ie_showBig()); break;
    case SessionPopup::EventPack: StartRoutine(CheckEventPack()); break;
    case SessionPopup::RemoveAds: StartRoutine(ie_showRemoveAds()); break;
    case SessionPopup::None: break;
  }
}

// Returns false when the popup's object, the save or the hook is missing, and callers spend a
// counter or a cycle's chance only on true. For a treasure, true means just that the hook was
// called.
bool FormHome_2::OpenSessionPopup(std::string_view popup) {
  if (popup == "SessionStartOffers") {
    if (!showPackSessionStart) return false;
    showPackSessionStart->Open();
    return true;
  }
  if (popup == "EventPack" || popup == "RemoveAds") {
    const bool eventPack = popup == "EventPack";
    engine::GameObject* offer = (eventPack ? obj_popupValentine : popup_noAds).get();
    const SaveData* data = DataManager::LiveData();
    if (!offer || !data) return false;
    offer->SetActive(true);
    if (eventPack) Analytics().iap_popup(EventPackId(data->index_crazysummer2024), "popup_event_pack", "Home_CheckEventPack");
    else Analytics().iap_popup("removeadspack", "popup_remove_ads_pack_home", "Home_Inter_Count_Show");
    return true;
  }
  // The treasures' popups belong to their features, which open them by name.
  if (!openFeature) return false;
  openFeature(popup);
  return true;
}

// Takes at least 0.2 seconds, or 2.1 when a level advance is running at the check after the first
// settle. The conditions are waited out one after another, and one that has passed is not looked
// at again.
engine::Routine FormHome_2::WaitUntilQuiet() {
  co_await engine::WaitSeconds{kSettle};
  if (thucHienAnimChuyenLevel) co_await engine::WaitSeconds{kAdvanceTail};
  co_await engine::WaitWhile{[this] { return hasGift; }};
  co_await engine::WaitWhile{[] { return CardSequenceShowing(); }};
  co_await engine::WaitWhile{[] { return BigEventTreasureManager::ins && BigEventTreasureManager::ins->runningAnim; }};
  co_await engine::WaitSeconds{kSettle};
}

// Only reads the waiting points; the wait lasts until other code brings them to zero. A missing
// race manager counts as nothing waiting.
engine::Routine FormHome_2::WaitForPassAndRaces() {
  co_await engine::WaitWhile{[this] { return animMasterPass; }};
  // The races' wins fly to their buttons first, the Ziv Arev's then the Dozur Evezori's.
  co_await engine::WaitWhile{[] { return SkyRacePointsWaiting(); }};
  co_await engine::WaitWhile{[] { return SpaceMissionPointsWaiting(); }};
}

engine::Routine FormHome_2::ie_showBig() {
  co_await engine::WaitSeconds{kSettle};
  co_await engine::WaitWhile{[] {
    return (DataManager::LiveData() && DataManager::LiveData()->waitingEndPass) || PassPopupShown();
  }};
  co_await WaitForPassAndRaces();
  const SaveData* data = DataManager::LiveData();
  // The treasure may have been started during the waits, so the decision's conditions are tested
  // again, apart from the network.
  if (!data || data->level < kTreasureLevel || TreasureStarted(*data)) {
    Unblock();
    co_return;
  }
  co_await WaitUntilQuiet();
  const BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get();
  OpenSessionPopup(treasures && treasures->timeLeftZidudTreasure > 0 ? "ZidudTreasure" : "SpecialTreasure");
  Unblock();
}

engine::Routine FormHome_2::ie_showRemoveAds() {
  co_await engine::WaitSeconds{kSettle};
  co_await WaitForPassAndRaces();
  SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  // With a threshold of 3, a count of 2 hands over and 3 goes on. RemoveAds is chosen only when no
  // event pack was due, so unless the save changed meanwhile, the handover ends by hiding the
  // pack's button. Input stays as it is here, since CheckEventPack unblocks at its end.
  if (!data || !central || data->isNoAds || !data->firstInter ||
      data->countAdsShowRemoveAds < central->count_ads_show_remove_ads) {
    StartRoutine(CheckEventPack());
    co_return;
  }
  co_await WaitUntilQuiet();
  // A campaign without banners or interstitials has nothing to remove.
  const UserPropretyManager* campaign = UserPropretyManager::instance.get();
  // Without a campaign manager, ads are assumed to be on.
  const bool adsToRemove = !campaign || campaign->CheckShowBanner() || campaign->CheckShowInterAds();
  // The counter starts again only once the offer really showed.
  data = DataManager::LiveData();
  if (adsToRemove && data && OpenSessionPopup("RemoveAds")) {
    hasNoAds = true;
    data->countAdsShowRemoveAds = 0;
  }
  Unblock();
}

// Started directly by the decision or as the fallback of ie_showRemoveAds, so it cannot assume
// that a pack is due.
engine::Routine FormHome_2::CheckEventPack() {
  SaveData* data = DataManager::LiveData();
  if (!data) co_return;
  if (data->showEvent_crazysummer2024 && data->index_crazysummer2024 <= kLastEventPack) canShowEventPack = true;
  co_await WaitUntilQuiet();
  co_await engine::WaitWhile{[this] { return animMasterPass; }};
  // Fetched again because the save may have changed or gone while the routine was suspended.
  data = DataManager::LiveData();
  if (!data) co_return;
  if (data->level < kEventPackLevel || data->showEvent_crazysummer2024 || data->index_crazysummer2024 > kLastEventPack) {
    if (obj_buttonValentine) obj_buttonValentine->SetActive(false);
  } else if (OpenSessionPopup("EventPack")) {
    // This cycle's chance is used only by a pack that really showed.
    data->showEvent_crazysummer2024 = true;
    canShowEventPack = true;
    if (GameManager::Exists()) GameManager::instance->CountEventPack();
  }
  Unblock();
}

}  // namespace game
