// The events of the ad funnel, of every gold and booster change, and of the
// store's offer funnel.

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/date_time.h"
#include "game/analytics/attribution_service.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/events/balloon_rise_manager.h"
#include "game/level/create_level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"
#include "platform/attribution/attribution.h"

namespace game {
namespace {

using analytics::Int;
using analytics::Parameter;
using analytics::Real;
using analytics::Text;

// Rewards and gold paid from the win popup come after the win advanced the
// index: there the index itself names the level just won.
std::string WonLevelText(const SaveData& data) { return std::to_string(data.level); }

// Picks the event name in booster_spend. The match is exact, including the capital G, so any other
// spelling is reported as an ordinary booster.
bool IsStartingBooster(const std::string& booster) {
  return booster == "starting_hourGlass" || booster == "starting_lightning";
}

// 1 while the level screen exists.
std::int64_t Steps() {
  const UIManager* ui = UIManager::instance.get();
  return ui && ui->formGame.exists() ? 1 : 0;
}

}  // namespace

// Supplies the location of the purchase events and the scene test of fb_iap_purchase_ingame, so
// renaming a scene changes what those events report.
std::string FirebaseManager::ActiveSceneName() {
  engine::SceneManager& scenes = context().scenes();
  return std::string(scenes.NameOf(scenes.activeScene()));
}

// ---- Ads ----

void FirebaseManager::ads_reward_offer(const std::string& placement, const std::string& button_name) {
  // Offer, click, show and fail carry only what the caller passes. They need no save data and
  // leave the kDebug check to Send.
  Send("ads_reward_offer", kDebug, {Text("place", placement), Text("button_name", button_name)});
}

void FirebaseManager::ads_reward_click(const std::string& placement, const std::string& button_name) {
  Send("ads_reward_click", kDebug, {Text("place", placement), Text("button_name", button_name)});
}

void FirebaseManager::ads_reward_show(const std::string& placement, const std::string& button_name) {
  Send("ads_reward_show", kDebug, {Text("place", placement), Text("button_name", button_name)});
}

void FirebaseManager::ads_reward_fail(const std::string& placement, const std::string& button_name,
                                      const std::string& errormsg) {
  Send("ads_reward_fail", kDebug,
       {Text("place", placement), Text("button_name", button_name), Text("errormsg", errormsg)});
}

// Tests the guard itself before touching the save data, then sends with kUnguarded because the
// check is already done. The economy events below follow the same order, and without a record they
// are dropped.
void FirebaseManager::ads_reward_complete(const std::string& placement, const std::string& button_name) {
  if (Blocked(kDebug)) return;
  const SaveData* data = analytics::EventRecord("ads_reward_complete");
  if (!data) return;
  // The doubled bonus is claimed after the win has advanced the index, so the index is used as it
  // stands: winning the level at index 11 leaves 12 in the save, and "12" is sent. Other buttons
  // go through LevelText.
  std::vector<Parameter> p{Text("place", placement), Text("button_name", button_name),
                           Text("level", button_name == "btn_x2_bonus" ? WonLevelText(*data) : analytics::LevelText(*data))};
  analytics::AppendWinStreak(p, *data);
  // Without a level builder the asset's version is unknown: the short form goes.
  if (CreateLevelManager::Exists()) analytics::AppendAssetVersion(p);
  Send("ads_reward_complete", kUnguarded, std::move(p));
}

void FirebaseManager::ads_inter_load() { Send("ads_inter_load", kDebug); }

void FirebaseManager::ads_inter_click(const std::string& placement) {
  Send("ads_inter_click", kDebug, {Text("place", placement)});
}

void FirebaseManager::ads_inter_show(const std::string& placement) {
  const SaveData* data = DataManager::LiveData();
  // Sends the index as it stands, so a saved 12 is reported as "12", where ad_impression adds one
  // and reports 13. "-1" marks missing save data.
  Send("ads_inter_show", kDebug, {Text("place", placement), Text("level", data ? WonLevelText(*data) : "-1")});
}

void FirebaseManager::ads_inter_fail(const std::string& errormsg) {
  Send("ads_inter_fail", kDebug, {Text("errormsg", errormsg)});
}

void FirebaseManager::ads_mrec_load() { Send("ads_mrec_load", kDebug); }
void FirebaseManager::ads_mrec_click() { Send("ads_mrec_click", kDebug); }
void FirebaseManager::ads_mrec_show() { Send("ads_mrec_show", kDebug); }
void FirebaseManager::ads_mrec_fail(const std::string& errormsg) {
  Send("ads_mrec_fail", kDebug, {Text("errormsg", errormsg)});
}

// One paid impression becomes three reports: two analytics events with identical values and one to
// the attribution service. Nothing here filters repeats, so the caller must call it once per
// impression or the revenue is counted again.
void FirebaseManager::ADS_RevenuePain(const AdImpressionData& data) {
  const SaveData* record = DataManager::LiveData();
  // The level is the zero-based index plus one: index 0 is sent as 1, which leaves 0 to mean that
  // there was no save data.
  const std::vector<Parameter> p{Text("ad_platform", "applovin"),     Text("ad_source", data.networkName),
                                 Text("ad_unit_name", data.adUnitIdentifier), Text("currency", "USD"),
                                 Real("value", data.revenue),          Text("placement", data.placement),
                                 Text("country_code", data.countryCode), Text("ad_format", data.format),
                                 Int("level", record ? record->level + 1 : 0)};
  Send("ad_impression", kDebug, p);
  Send("ad_impression_xeo", kDebug, p);
  // The two sends above are given the guard to check; LogAdRevenue is given none, so it is tested
  // here to keep blocked sessions out of the attribution revenue.
  if (Blocked(kDebug)) return;
  // The revenue goes both as a number and, under "value", as text. The plain format writes the
  // shortest text that reads back to the same number, so 0.0123 is sent as "0.0123".
  Attribution().LogAdRevenue({.monetizationNetwork = data.networkName,
                              .mediationNetwork = "applovin_max",
                              .revenue = data.revenue,
                              .currency = "USD",
                              .additional = {{"ad_platform", "appLovin"},
                                             {"ad_source", data.networkName},
                                             {"ad_unit_name", data.adUnitIdentifier},
                                             {"ad_format", data.format},
                                             {"placement", data.placement},
                                             {"value", fmt::format("{}", data.revenue)},
                                             {"currency", "USD"}}});
}

// ---- Economy ----

void FirebaseManager::coins_earn(const std::string& place, std::int32_t value) {
  if (Blocked(kDebug)) return;
  const SaveData* data = analytics::EventRecord("coins_earn");
  if (!data) return;
  // Gold from the win popup is paid after the index has advanced, so these two places name the
  // level just won. A new place paid from that popup has to be added here, or its gold is booked
  // through LevelText.
  const bool fromWin = place == "win_continue" || place == "win_continue_x2";
  Send("coins_earn", kUnguarded,
       {Text("place", place), Int("value", value),
        Text("level", fromWin ? WonLevelText(*data) : analytics::LevelText(*data))});
}

void FirebaseManager::coins_spend(const std::string& place, std::int32_t value, const std::string& item_name) {
  if (Blocked(kDebug)) return;
  const SaveData* data = analytics::EventRecord("coins_spend");
  if (!data) return;
  // Unlike coins_earn there is no win case: the level is taken from LevelText for every place.
  std::vector<Parameter> p{Text("place", place), Int("value", value), Text("item_name", item_name),
                           Text("level", analytics::LevelText(*data))};
  analytics::AppendWinStreak(p, *data);
  Send("coins_spend", kUnguarded, std::move(p));
}

void FirebaseManager::booster_earn(const std::string& place, const std::string& booster, std::int32_t value) {
  if (Blocked(kDebug)) return;
  const SaveData* data = analytics::EventRecord("booster_earn");
  if (!data) return;
  // The stage comes from the save data here, while booster_spend takes level and stage from its
  // caller.
  Send("booster_earn", kUnguarded,
       {Text("place", place), Text("booster", booster), Text("level", analytics::LevelText(*data)),
        Text("stage", analytics::StageText(*data)), Int("value", value)});
}

// The level text is sent as given. The save data supplies only the running total, yet without it
// the whole event is dropped.
void FirebaseManager::booster_spend(const std::string& booster, const std::string& level, bool isNextLevel) {
  if (Blocked(kDebug)) return;
  const SaveData* data = analytics::EventRecord("booster_spend");
  if (!data) return;
  const GameManager* central = GameManager::instance.get();
  // isNextLevel selects stage "2". Without a GameManager the place falls back to "ingame".
  std::vector<Parameter> p{Text("booster", booster), Text("level", level), Text("stage", isNextLevel ? "2" : "1"),
                           Text("place", central && central->isChallenge ? "challenge" : "ingame")};
  analytics::AppendAssetVersion(p);
  // The total is sent as it stands now, so it includes this booster only if the caller raised the
  // count before the call. With level1Sumads unset the key is left out rather than sent as 0.
  if (data->level1Sumads) p.push_back(Int("sum_booster", data->total_booster_spend));
  // Both event names carry the same parameters, so a total of spent boosters has to add the two
  // events together.
  Send(IsStartingBooster(booster) ? "starting_booster_spend" : "booster_spend", kUnguarded, std::move(p));
}

// ---- Store ----

void FirebaseManager::fb_iap_purchase(const std::string& packid, const std::string& packName, bool lose) {
  if (Blocked(kDebug)) return;
  // A purchase from the lose flow reports "lose" instead of the scene it happened in.
  Send("iapPurchased", kUnguarded,
       {Text("pack_ID", packid), Text("packName", packName), Text("location", lose ? "lose" : ActiveSceneName()),
        Text("level", analytics::CurrentLevelText())});
}

void FirebaseManager::fb_iap_purchase_ingame(const std::string& packid, const std::string& packName) {
  // Sent only while the active scene is named exactly "Game"; purchases made elsewhere leave no
  // event here.
  if (Blocked(kDebug) || ActiveSceneName() != "Game") return;
  Send("iapPurchased_ingame", kUnguarded, {Text("pack_ID", packid), Text("packName", packName), Text("level", analytics::CurrentLevelText())});
}

void FirebaseManager::iap_click(const std::string& pack_ID, const std::string& iap_status, const std::string& place) {
  // The steps value shows whether the level screen existed at the click: 1 if so, 0 otherwise.
  Send("iap_click", kDebug,
       {Text("pack_ID", pack_ID), Text("place", place), Text("iap_status", iap_status), Text("level", analytics::CurrentLevelText()),
        Int("steps", Steps())});
}

void FirebaseManager::fb_iap_purchase_confirmed(const std::string& packid, const std::string& packName, bool lose,
                                                bool isPopup, bool isQuit, const std::string& place2) {
  if (Blocked(kDebug)) return;
  // Read once, so location and place fall back to the same scene.
  const std::string scene = ActiveSceneName();
  const std::string location = lose ? "lose" : scene;
  // The first match wins: quitting, then popup, then losing, then the scene. A popup purchase
  // after a loss has place "pop_up" but location "lose", so the two can differ.
  const std::string place = isQuit ? "backhome" : isPopup ? "pop_up" : lose ? "lose" : scene;
  const SaveData* data = DataManager::LiveData();
  // The short form keeps the event name, so confirmed purchases are still counted. Its streak
  // values are fixed at 0, and place2, the balances and the balloon keys are absent.
  if (!data) {
    // The short form, for when the full one cannot be built.
    Send("iapPurchased_confirmed", kUnguarded,
         {Text("pack_ID", packid), Text("packName", packName), Text("location", location), Text("level", analytics::CurrentLevelText()),
          Text("place", place), Int("winstreakstage", 0), Int("accumulate_winstreak", 0)});
    return;
  }
  const auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
  // Turns a stored whole number into text, so a balance of 150 is sent as "150". The lambda holds
  // the store by reference and is used only within this call.
  auto stored = [&prefs](const char* key) { return std::to_string(prefs.GetInt(key)); };
  const BalloonRiseManager* balloon = BalloonRiseManager::instance.get();
  std::vector<Parameter> p{Text("pack_ID", packid),
                           Text("packName", packName),
                           Text("location", location),
                           Text("level", analytics::LevelText(*data)),
                           Text("place", place),
                           Text("place2", place2),
                           Text("currentgold", stored("currentgold")),
                           Text("currentUndo", stored("currentUndo")),
                           Text("currentKey", stored("currentKey")),
                           Text("currentHammer", stored("currentHammer")),
                           Text("currentUnscrew", stored("currentUnscrew")),
                           Text("countLoseLevel", stored(kCountLoseLevelKey))};
  analytics::AppendWinStreak(p, *data);
  analytics::AppendAssetVersion(p);
  p.push_back(Text("is_from_balloon_rise", balloon && balloon->IsJoindEvent() ? "True" : "False"));
  // Both the manager and its save model can be missing, and either case sends "0". Read it
  // together with is_from_balloon_rise, which is "True" only for a player who joined.
  p.push_back(Text("balloon_rise_milestone", std::to_string(balloon && balloon->balloonRiseSaveModel ? balloon->balloonRiseSaveModel->id : 0)));
  p.push_back(Int("steps", Steps()));
  Send("iapPurchased_confirmed", kUnguarded, std::move(p));
}

// Nothing here tests that the purchase is the first; the caller has to make sure of that.
void FirebaseManager::fb_iap_firstpurchased(const std::string& packid) {
  if (Blocked(kDebug)) return;
  const SaveData* data = analytics::EventRecord("iap_firstpurchased");
  if (!data) return;
  // Time since the first open, in seconds and with any fraction: a minute and a half is sent as
  // "90" and half a second more as "90.5". It is measured on the wall clock, so a changed clock
  // shifts it.
  const double seconds = (engine::DateTime::Now(context().wallClock()) - data->firstOpenTime).TotalSeconds();
  Send("iap_firstpurchased", kUnguarded,
       {Text("duration", fmt::format("{}", seconds)), Text("pack_ID", packid), Text("level", analytics::LevelText(*data))});
}

void FirebaseManager::iap_offer_show(const std::string& pack_ID, const std::string& offer_type,
                                     const std::string& place) {
  // Needs no save data of its own: the level comes from CurrentLevelText, as in the other offer
  // events.
  Send("iap_offer_show", kDebug,
       {Text("pack_ID", pack_ID), Text("place", place), Text("offer_type", offer_type), Text("level", analytics::CurrentLevelText())});
}

void FirebaseManager::iap_popup(const std::string& pack_ID, const std::string& place, const std::string& trigger_event) {
  // The guards are flags joined with |, so this event and popup_interaction ask Send for the
  // kReady check on top of kDebug.
  Send("iap_popup", kDebug | kReady,
       {Text("pack_ID", pack_ID), Text("place", place), Text("level", analytics::CurrentLevelText()), Text("trigger_event", trigger_event)});
}

void FirebaseManager::PopupInterAction(const std::string& place, const std::string& interaction_type,
                                       std::int64_t respone_time) {
  // The time goes as text in whatever unit the caller measured. The key's spelling is part of the
  // sent data, so changing it would split the values over two keys.
  Send("popup_interaction", kDebug | kReady,
       {Text("place", place), Text("level", analytics::CurrentLevelText()), Text("interaction_type", interaction_type),
        Text("respone_time", std::to_string(respone_time))});
}

}  // namespace game
