#pragma once
// The analytics events the rest of the game sends, and Analytics(), which
// always takes them: the live FirebaseManager, or a silent service when none
// runs (tests, and before start-up), so no caller checks for one.

#include <cstdint>
#include <string>

namespace game {

/// One paid ad impression as the mediation SDK reports it.
struct AdImpressionData {
  std::string networkName;
  std::string adUnitIdentifier;
  std::string format;
  std::string placement;
  double revenue = 0;  // US dollars
  std::string countryCode;
};

class AnalyticsService {
 public:
  /// A button hook many buttons call; it sends nothing.
  virtual void button_press(const std::string& buttonID, const std::string& location, const std::string& type) = 0;

  // ---- Level funnel ----
  /// The very first level start of the install.
  virtual void checkpoint_pre_level() = 0;
  /// A step starts (every attempt).
  virtual void level_start(const std::string& level, const std::string& stage, const std::string& dayPlayed) = 0;
  /// The big-level forms from level 100 on.
  virtual void level_start_bigLevel(const std::string& level, const std::string& stage,
                                    const std::string& dayPlayed) = 0;
  /// A step is first reached.
  virtual void checkpoint_start(const std::string& level, const std::string& stage) = 0;
  /// A step starts or is completed: status "start" or "complete".
  virtual void level_stage(const std::string& level, const std::string& stage, const std::string& status) = 0;
  /// A step is cleared.
  virtual void level_complete(const std::string& level, const std::string& stage) = 0;
  virtual void level_complete_bigLevel(const std::string& level, const std::string& stage,
                                       std::int32_t duration_stage_2) = 0;
  /// A level is won: its per-level summary.
  virtual void checkpoint_end(const std::string& level, std::int32_t duration_stage_1, std::int32_t duration_stage_2,
                              std::int32_t retry_stage_1, std::int32_t retry_stage_2, std::int32_t click_time_stage_1,
                              std::int32_t click_time_stage_2, std::int32_t total_duration,
                              std::int32_t retry_level) = 0;
  /// A level is lost or left.
  virtual void level_fail(const std::string& level, const std::string& stage, std::int32_t duration,
                          std::int32_t retry_stage, std::int32_t click_time, std::int32_t object_left,
                          bool loseTime) = 0;
  /// The no-move warning found no free hole.
  virtual void LevelNoHole() = 0;

  // ---- Modes ----
  virtual void daily_challenge_complete(const std::string& level_date, std::int32_t duration, std::int32_t retry) = 0;
  virtual void daily_challenge_fail(const std::string& level_date) = 0;
  virtual void SpaceMissionStart(const std::string& stage, const std::string& place) = 0;
  virtual void SpaceMissionComplete(const std::string& stage) = 0;
  virtual void SkyRaceStart(const std::string& stage, const std::string& place) = 0;
  virtual void SkyRaceEnd(const std::string& stage) = 0;
  /// A weekly treasure started (its track first shown) or one of its levels completed.
  virtual void bigevent_start(const std::string& bigeventname, const std::string& stage) = 0;
  virtual void bigevent_complete(const std::string& bigeventname, const std::string& stage) = 0;
  /// A screw skin unlocked: `zidud` is its id and name joined by "_"; `place` how.
  virtual void UnlockZidudSkin(const std::string& zidud, const std::string& place) = 0;

  // ---- Daily quests and rewards ----
  /// A daily quest claimed, with its points.
  virtual void DailyQuestComplete(const std::string& quest_id, std::int32_t progress_points) = 0;
  /// A milestone chest claimed (its index as text).
  virtual void DailyQuestClaim(const std::string& gift_claim) = 0;
  /// A daily reward taken; `stage` is the ladder row, -2 outside the ladder.
  virtual void daily_reward(const std::string& rewardName, std::int32_t stage) = 0;
  /// The first, third and seventh login card of a cycle, once an install.
  virtual void checkpoint_login(std::int32_t day) = 0;

  // ---- Meta and app ----
  virtual void Unlimitedlive_earn(const std::string& level, const std::string& place, const std::string& timeLive) = 0;
  /// A wood-pass reward claimed: its tier, amount and kind; `free` for the free side.
  virtual void masterpass(const std::string& name, const std::string& value, const std::string& cash, bool free) = 0;
  /// "scene_" + scene.
  virtual void LogScene(const std::string& scene, const std::string& level) = 0;
  /// Level asset loading.
  virtual void AppsflyerLoadingData() = 0;
  virtual void AppsflyerLoadedData() = 0;
  virtual void AppsflyerLoadDataFail() = 0;
  virtual void AppsflyerLoadLevel_Popup_Error() = 0;

  // ---- Ads ----
  virtual void ads_reward_offer(const std::string& placement, const std::string& button_name) = 0;
  virtual void ads_reward_click(const std::string& placement, const std::string& button_name) = 0;
  virtual void ads_reward_show(const std::string& placement, const std::string& button_name) = 0;
  virtual void ads_reward_fail(const std::string& placement, const std::string& button_name,
                               const std::string& errormsg) = 0;
  virtual void ads_reward_complete(const std::string& placement, const std::string& button_name) = 0;
  virtual void ads_inter_load() = 0;
  virtual void ads_inter_click(const std::string& placement) = 0;
  virtual void ads_inter_show(const std::string& placement) = 0;
  virtual void ads_inter_fail(const std::string& errormsg) = 0;
  /// A paid impression.
  virtual void ADS_RevenuePain(const AdImpressionData& data) = 0;

  // ---- Economy ----
  virtual void booster_earn(const std::string& place, const std::string& booster, std::int32_t value) = 0;
  /// A booster used in a level.
  virtual void booster_spend(const std::string& booster, const std::string& level, bool isNextLevel) = 0;

  // ---- Store ----
  virtual void fb_iap_purchase(const std::string& packid, const std::string& packName, bool lose) = 0;
  virtual void fb_iap_purchase_ingame(const std::string& packid, const std::string& packName) = 0;
  virtual void iap_click(const std::string& pack_ID, const std::string& iap_status, const std::string& place) = 0;
  virtual void fb_iap_purchase_confirmed(const std::string& packid, const std::string& packName, bool lose,
                                         bool isPopup, bool isQuit, const std::string& place2) = 0;
  virtual void fb_iap_firstpurchased(const std::string& packid) = 0;
  virtual void iap_offer_show(const std::string& pack_ID, const std::string& offer_type, const std::string& place) = 0;
  virtual void iap_popup(const std::string& pack_ID, const std::string& place, const std::string& trigger_event) = 0;
  virtual void PopupInterAction(const std::string& place, const std::string& interaction_type,
                                std::int64_t respone_time) = 0;

  // ---- User properties ----
  virtual void OnSetUserProperty_Custom_ID(const std::string& customID) = 0;
  virtual void OnSetUserProperty_Camp_Name(const std::string& campName) = 0;
  virtual void OnSetUserProperty_Camp_Name2(const std::string& campName) = 0;
  virtual void OnSetUserProperty_Camp_ID(const std::string& campName) = 0;
  virtual void OnSetUserProperty_Source(const std::string& campName) = 0;
  virtual void OnSetUserProperty_RATIO_IAPrevenue(double ratioIAPrevenue) = 0;
  virtual void OnSetUserProperty_AppsflyerID(const std::string& AppsflyerID) = 0;
  virtual void OnSetUserProperty_Audience_Target(const std::string& audTarget) = 0;

 protected:
  ~AnalyticsService() = default;
};

/// The live FirebaseManager, or a silent service that keeps no state.
AnalyticsService& Analytics();

}  // namespace game
