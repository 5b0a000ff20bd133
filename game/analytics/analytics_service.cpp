/*
 * Chooses the receiver of analytics events at the moment of each call: the running FirebaseManager
 * if there is one, otherwise an object whose methods do nothing. Both are used through the
 * AnalyticsService interface, so a caller sends an event the same way in either case. The choice
 * is not remembered: events sent before the manager exists are dropped, not queued here, and later
 * calls reach the manager.
 */
#include "game/analytics/analytics_service.h"

#include "game/analytics/firebase_manager.h"

namespace game {
namespace {

// Overrides each pure virtual method of AnalyticsService with an empty body. An event added to the
// interface needs an empty override here too; without it this class stays abstract and the static
// object in Analytics() does not compile. The parameters are unnamed because no body reads them.
class SilentAnalytics final : public AnalyticsService {
 public:
  void button_press(const std::string&, const std::string&, const std::string&) override {}
  void checkpoint_pre_level() override {}
  void level_start(const std::string&, const std::string&, const std::string&) override {}
  void level_start_bigLevel(const std::string&, const std::string&, const std::string&) override {}
  void checkpoint_start(const std::string&, const std::string&) override {}
  void level_stage(const std::string&, const std::string&, const std::string&) override {}
  void level_complete(const std::string&, const std::string&) override {}
  void level_complete_bigLevel(const std::string&, const std::string&, std::int32_t) override {}
  // The eight integers are, in order, the durations of stages 1 and 2, their retries, their click
  // times, the total duration and the level retries. They share one type, so swapped arguments
  // still compile.
  void checkpoint_end(const std::string&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                      std::int32_t, std::int32_t, std::int32_t) override {}
  void level_fail(const std::string&, const std::string&, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                  bool) override {}
  void LevelNoHole() override {}
  void daily_challenge_complete(const std::string&, std::int32_t, std::int32_t) override {}
  void daily_challenge_fail(const std::string&) override {}
  void SpaceMissionStart(const std::string&, const std::string&) override {}
  void SpaceMissionComplete(const std::string&) override {}
  void DailyQuestComplete(const std::string&, std::int32_t) override {}
  void DailyQuestClaim(const std::string&) override {}
  void daily_reward(const std::string&, std::int32_t) override {}
  void checkpoint_login(std::int32_t) override {}
  void SkyRaceStart(const std::string&, const std::string&) override {}
  void bigevent_start(const std::string&, const std::string&) override {}
  void bigevent_complete(const std::string&, const std::string&) override {}
  void SkyRaceEnd(const std::string&) override {}
  void UnlockZidudSkin(const std::string&, const std::string&) override {}
  void Unlimitedlive_earn(const std::string&, const std::string&, const std::string&) override {}
  void masterpass(const std::string&, const std::string&, const std::string&, bool) override {}
  void LogScene(const std::string&, const std::string&) override {}
  void AppsflyerLoadingData() override {}
  void AppsflyerLoadedData() override {}
  void AppsflyerLoadDataFail() override {}
  void AppsflyerLoadLevel_Popup_Error() override {}
  void ads_reward_offer(const std::string&, const std::string&) override {}
  void ads_reward_click(const std::string&, const std::string&) override {}
  void ads_reward_show(const std::string&, const std::string&) override {}
  void ads_reward_fail(const std::string&, const std::string&, const std::string&) override {}
  void ads_reward_complete(const std::string&, const std::string&) override {}
  void ads_inter_load() override {}
  void ads_inter_click(const std::string&) override {}
  void ads_inter_show(const std::string&) override {}
  void ads_inter_fail(const std::string&) override {}
  void ADS_RevenuePain(const AdImpressionData&) override {}
  void booster_earn(const std::string&, const std::string&, std::int32_t) override {}
  void booster_spend(const std::string&, const std::string&, bool) override {}
  void fb_iap_purchase(const std::string&, const std::string&, bool) override {}
  void fb_iap_purchase_ingame(const std::string&, const std::string&) override {}
  void iap_click(const std::string&, const std::string&, const std::string&) override {}
  void fb_iap_purchase_confirmed(const std::string&, const std::string&, bool, bool, bool, const std::string&) override {}
  void fb_iap_firstpurchased(const std::string&) override {}
  void iap_offer_show(const std::string&, const std::string&, const std::string&) override {}
  void iap_popup(const std::string&, const std::string&, const std::string&) override {}
  void PopupInterAction(const std::string&, const std::string&, std::int64_t) override {}
  void OnSetUserProperty_Custom_ID(const std::string&) override {}
  void OnSetUserProperty_Camp_Name(const std::string&) override {}
  void OnSetUserProperty_Camp_Name2(const std::string&) override {}
  void OnSetUserProperty_Camp_ID(const std::string&) override {}
  void OnSetUserProperty_Source(const std::string&) override {}
  void OnSetUserProperty_RATIO_IAPrevenue(double) override {}
  void OnSetUserProperty_AppsflyerID(const std::string&) override {}
  void OnSetUserProperty_Audience_Target(const std::string&) override {}
};

}  // namespace

// Call this for each event rather than keeping the reference: one taken before the manager starts
// stays bound to the silent object, and one to the manager is good only as long as the manager
// lives.
AnalyticsService& Analytics() {
  // Static because the function returns a reference to it, which would dangle with a plain local.
  // It is built once, on the first call, even when that call returns the manager.
  static SilentAnalytics silent;
  if (FirebaseManager* live = FirebaseManager::Ins.get()) return *live;
  return silent;
}

}  // namespace game
