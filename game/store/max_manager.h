#pragma once
// The ad mediation wrapper: starts the SDK, keeps one interstitial and one
// rewarded ad loaded (failed loads retried after 2, 4, 8, 16 s), shows them
// for the ad front and reports the outcome through one-shot callbacks, shows
// the bottom banner, and reports every paid impression.
//
// It also hosts the audience-target lookup: once the player reaches a lookup
// level and no campaign is known, the audience server is asked which campaign
// and audience the attribution id belongs to, and the answer labels the
// player through analytics user properties.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/records/record.h"
#include "game/core/singleton_component.h"

namespace platform {
enum class AdFormat;
struct AdInfo;
class Ads;
}  // namespace platform

namespace game {

/// The audience server's reply; a missing key reads as 0 or empty.
struct AppsflyerRequestSingleResult : engine::Record {
  std::int32_t id = 0;
  std::string appsflyer_id;
  std::int32_t ad_id = 0;
  std::string advertising_id;
  std::string camp_id;
  std::string install_time;
  std::string install_date;
  std::string platform;
  std::string city;
  std::string country;
  std::string device;
  std::string campaign_name;
  std::string media_source;
  std::int32_t audience_target = 0;
  float ratioIAPrevenue = 0;
  void VisitFields(engine::FieldVisitor& v) override;
};

class MaxManager final : public SingletonComponent<MaxManager> {
 public:
  using Callback = std::function<void()>;

  /// The pending callbacks of the current rewarded request and interstitial.
  Callback OnRewardAds_Finish;
  Callback OnRewardAds_Fail;
  Callback OnInter_Finish;
  /// The banner was asked to show and not hidden since.
  bool isBannerShowing = false;
  /// The rewarded ad on screen granted its reward.
  bool recieveReward = false;
  /// A rewarded ad is being shown; also cleared on the return to the game.
  bool showingVideoAds = false;
  /// Failed loads in a row.
  std::int32_t interstitialRetryAttempt = 0;
  std::int32_t rewardedRetryAttempt = 0;
  /// Placement of the current interstitial, reported by its events.
  std::string interPlacement;
  bool isBannerInitialized = false;

  /// Starts the SDK; once it is up, both full-screen ads load and the banner is made.
  void Setup();
  void LoadInterstitial();
  bool IsLoadInterstitial() const;
  /// Shows the interstitial; `OnFinish` runs exactly once: after it closed, or at once without one.
  void ShowInterstitial(const std::string& placement, Callback OnFinish);
  void LoadRewardedAd();
  bool isRewardedVideoAvailable() const;
  /// Shows the rewarded ad: `OnFinish` a frame after a paid-out close, else `OnFail`.
  void ShowRewardedAd(const std::string& placement, const std::string& buttonName, Callback OnFinish,
                      Callback OnFail);
  void ShowBanner();
  void HideBanner();

  /// The lookup's path below the `audience.url` setting's base.
  static constexpr const char* kAudiencePath = "/drovan/audience_target/";
  /// Real seconds a lookup may take.
  static constexpr double kLookupTimeoutSeconds = 10;

  /// The lookup; at most one request a run, none once a campaign is known.
  engine::Routine GetRequest();
  /// Seconds before an ad load is tried again after `failures` in a row: 2, 4, 8, then 16.
  static float RetryDelaySeconds(std::int32_t failures) { return static_cast<float>(1 << std::clamp(failures, 1, 4)); }
  /// Whether the saved level index is a lookup level for this capping.
  static bool IsLookupLevel(std::int32_t level, std::int32_t capping);
  /// A won level's check: on a lookup level while no campaign is known, the lookup starts again now.
  void CheckAudienceTarget();

  void OnEnable() override;

 private:
  void OnSdkReady();
  void OnLoaded(platform::AdFormat format);
  void OnLoadFailed(platform::AdFormat format, const std::string& error);
  void OnDisplayed(const platform::AdInfo& info);
  void OnDisplayFailed(const platform::AdInfo& info, const std::string& error);
  void OnHidden(const platform::AdInfo& info);
  void OnClicked(const platform::AdInfo& info);
  void OnRewardReceived();
  void OnRevenuePaid(const platform::AdInfo& info);
  void ReportBannerRevenue(const platform::AdInfo& info);
  void RetryLoad(std::int32_t& attempts, void (MaxManager::*load)());
  platform::Ads* Sdk();
  engine::Routine CreateBanner();
  engine::Routine ShowBannerWhenMade();
  void ApplyReply(const std::string& body);

  std::string _rewardPlacement;
  std::string _rewardButtonName;
  engine::RoutineHandle _IEShowBanner;
  engine::RoutineHandle lookup_;
};

}  // namespace game
