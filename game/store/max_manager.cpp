/*
 * Drives interstitial, rewarded and banner ads through the platform ads subsystem and reports them
 * to analytics and attribution. Setup subscribes to the SDK's events and then initializes it;
 * OnSdkReady starts the first loads. A show call stores the caller's callbacks, blocks the
 * controls and hands over to the SDK, whose events then unblock them, run the stored callback and
 * load the next ad. Failed interstitial and rewarded loads are retried by timer. The banner has
 * its own loading loop, and a banner asked for too early waits in a routine until that loop is
 * done.
 */
#include "game/store/max_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/appsflyer_event_register.h"
#include "game/analytics/attribution_service.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/core/timer.h"
#include "game/store/ads_inter_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/qa_manager.h"
#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "platform/attribution/attribution.h"

namespace game {
namespace {

using platform::AdFormat;

// Runs a one-shot callback once and forgets it.
void RunOnce(MaxManager::Callback& callback) {
  // The slot is emptied before the call, so a callback that starts another ad and stores a new
  // callback in the same slot does not have it wiped on return.
  MaxManager::Callback call = std::move(callback);
  callback = nullptr;
  if (call) call();
}

// One ad can come through here several times (displayed, reward received, hidden), so the unlock
// must not be counted against the single BlockControl made at show.
void Unlock() {
  if (AdsManager* front = AdsManager::Ins.get()) front->UnlockControl();
}

void ResetCondition(bool isreward) {
  if (AdsManager* front = AdsManager::Ins.get()) front->ResetCondition(isreward);
}

// The caller passes the format label because analytics gets its own names here, such as
// "video_reward", while banners use platform::AdFormatName.
AdImpressionData Impression(const platform::AdInfo& info, const char* format) {
  return {.networkName = info.networkName,
          .adUnitIdentifier = info.adUnitId,
          .format = format,
          .placement = info.placement,
          .revenue = info.revenue,
          .countryCode = "US"};
}

}  // namespace

// Null when there is no ads subsystem; callers either test it or rely on an earlier readiness
// check that already did.
platform::Ads* MaxManager::Sdk() { return context().GetSubsystem<platform::Ads>(); }

void MaxManager::Setup() {
  // Without the subsystem nothing is subscribed and OnSdkReady does not run, so the banner routine
  // is not started either.
  platform::Ads* sdk = Sdk();
  if (!sdk) return;
  sdk->loaded.Add(this, [this](AdFormat format) { OnLoaded(format); });
  sdk->loadFailed.Add(this, [this](AdFormat format, const std::string& error) { OnLoadFailed(format, error); });
  sdk->displayed.Add(this, [this](const platform::AdInfo& info) { OnDisplayed(info); });
  sdk->displayFailed.Add(this, [this](const platform::AdInfo& info, const std::string& error) {
    OnDisplayFailed(info, error);
  });
  sdk->hidden.Add(this, [this](const platform::AdInfo& info) { OnHidden(info); });
  sdk->clicked.Add(this, [this](const platform::AdInfo& info) { OnClicked(info); });
  sdk->rewardReceived.Add(this, [this](const platform::AdInfo&) { OnRewardReceived(); });
  sdk->revenuePaid.Add(this, [this](const platform::AdInfo& info) { OnRevenuePaid(info); });
  // Comes after the subscriptions, so the events of the first loads find their handlers in place.
  sdk->Initialize([this] { OnSdkReady(); });
}

void MaxManager::OnSdkReady() {
  engine::log::Debug("MAX SDK Initialized");
  LoadInterstitial();
  LoadRewardedAd();
  StartRoutine(CreateBanner());
}

// Failed loads try again after 2, 4, 8, then every 16 s of game time.
void MaxManager::RetryLoad(std::int32_t& attempts, void (MaxManager::*load)()) {
  // Counted before the delay is worked out: the first failure gives attempt 1 and 2 s, the third
  // gives attempt 3 and 8 s. OnLoaded sets the count back to 0.
  ++attempts;
  Timer::Schedule(*this, RetryDelaySeconds(attempts), [this, load] { (this->*load)(); });
}

// ---- Interstitial ----

void MaxManager::LoadInterstitial() {
  const auto* device = context().GetSubsystem<engine::Device>();
  const AdsInterManager* rule = AdsInterManager::instance.get();
  // A load skipped here raises no SDK event, so it schedules no retry; ShowInterstitial asks again
  // when it finds nothing ready.
  if (AdsManager::IsNoAdsState() || (device && device->reachability() == engine::NetworkReachability::NotReachable) ||
      (rule && !rule->CheckCanLoadInterAdsAds()) || IsLoadInterstitial())
    return;
  if (platform::Ads* sdk = Sdk()) sdk->Load(AdFormat::Interstitial);
}

bool MaxManager::IsLoadInterstitial() const {
  const auto* sdk = context().GetSubsystem<platform::Ads>();
  return sdk && sdk->IsReady(AdFormat::Interstitial);
}

void MaxManager::ShowInterstitial(const std::string& placement, Callback OnFinish) {
  OnInter_Finish = std::move(OnFinish);
  engine::log::Debug("call inter: {}", placement);
  // With ads off the callback still runs, at once, so the caller's flow goes on as if an ad had
  // been closed.
  if (AdsManager::IsNoAdsState() || AdsManager::IsMarketingBuild()) {
    RunOnce(OnInter_Finish);
    return;
  }
  // Readiness is tested inside the scheduled step, right before the show, and not when the caller
  // asks.
  Timer::Schedule(*this, 0, [this, placement] {
    if (!IsLoadInterstitial()) {
      engine::log::Debug("Lỗi chưa load đc Inter");
      LoadInterstitial();
      RunOnce(OnInter_Finish);
      return;
    }
    if (AdsManager* front = AdsManager::Ins.get()) front->BlockControl();
    // Sdk() needs no null test here, because IsLoadInterstitial is true only when the subsystem
    // exists.
    Sdk()->Show(AdFormat::Interstitial, placement);
    ResetCondition(false);
    if (AdsManager* front = AdsManager::Ins.get()) front->isGift = true;
  });
}

// ---- Rewarded ----

void MaxManager::LoadRewardedAd() {
  const auto* device = context().GetSubsystem<engine::Device>();
  // There is no test of the no-ads state, unlike for interstitials: rewarded ads go on loading for
  // players without ads.
  if ((device && device->reachability() == engine::NetworkReachability::NotReachable) || isRewardedVideoAvailable())
    return;
  if (platform::Ads* sdk = Sdk()) sdk->Load(AdFormat::Rewarded);
}

bool MaxManager::isRewardedVideoAvailable() const {
  const auto* sdk = context().GetSubsystem<platform::Ads>();
  return sdk && sdk->IsReady(AdFormat::Rewarded);
}

void MaxManager::ShowRewardedAd(const std::string& placement, const std::string& buttonName, Callback OnFinish,
                                Callback OnFail) {
  engine::log::Debug("Call reward");
  AppsflyerEventRegister::af_rewarded_ad_eligible(context());
  _rewardPlacement = placement;
  _rewardButtonName = buttonName;
  OnRewardAds_Finish = std::move(OnFinish);
  OnRewardAds_Fail = std::move(OnFail);
  // Cleared for each request, so a reward from an earlier ad cannot pay out this one.
  recieveReward = false;
  if (!isRewardedVideoAvailable()) {
    Unlock();
    engine::log::Debug("Lỗi chưa load đc Video Ads");
    LoadRewardedAd();
    // The finish callback is dropped before the fail callback runs, so a request ends in one of
    // the two and no stale success callback stays behind.
    OnRewardAds_Finish = nullptr;
    RunOnce(OnRewardAds_Fail);
    return;
  }
  if (AdsManager* front = AdsManager::Ins.get()) front->BlockControl();
  showingVideoAds = true;
  Sdk()->Show(AdFormat::Rewarded, placement);
  AppsflyerEventRegister::af_rewarded_displayed(context());
  ResetCondition(true);
}

// Only notes the reward; the finish callback waits for OnHidden, so the game pays out after the ad
// has closed.
void MaxManager::OnRewardReceived() {
  recieveReward = true;
  Unlock();
  Analytics().ads_reward_complete(_rewardPlacement, _rewardButtonName);
  AppsflyerEventRegister::af_rewarded_ad_completed(context());
}

// ---- Callbacks, by format ----

void MaxManager::OnLoaded(AdFormat format) {
  if (format == AdFormat::Interstitial) {
    interstitialRetryAttempt = 0;
    Analytics().ads_inter_load();
    AppsflyerEventRegister::af_inters_api_called(context());
  } else if (format == AdFormat::Rewarded) {
    rewardedRetryAttempt = 0;
    AppsflyerEventRegister::af_rewarded_api_called(context());
  }
}

// Banner failures are ignored here, since CreateBanner polls readiness and retries by itself.
void MaxManager::OnLoadFailed(AdFormat format, const std::string& error) {
  if (format == AdFormat::Interstitial) {
    RetryLoad(interstitialRetryAttempt, &MaxManager::LoadInterstitial);
    Unlock();
    Analytics().ads_inter_fail("Load Fail: " + error);
  } else if (format == AdFormat::Rewarded) {
    RetryLoad(rewardedRetryAttempt, &MaxManager::LoadRewardedAd);
    Unlock();
    Analytics().ads_reward_fail(_rewardPlacement, _rewardButtonName, "Load Fail: " + error);
  }
}

void MaxManager::OnDisplayed(const platform::AdInfo& info) {
  if (info.format == AdFormat::Interstitial) {
    interstitialRetryAttempt = 0;
    Unlock();
    Analytics().ads_inter_show(interPlacement);
    AppsflyerEventRegister::af_inters_displayed(context());
    // A 1 left behind means the app was killed while the ad showed.
    auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
    prefs.SetInt(FirebaseManager::kAdsInterExitKey, 1);
    // Saved at once, because a process killed during the ad gets no later chance to write the
    // mark.
    prefs.Save();
  } else if (info.format == AdFormat::Rewarded) {
    recieveReward = false;
    Unlock();
    Analytics().ads_reward_show(_rewardPlacement, _rewardButtonName);
    AppsflyerEventRegister::af_rewarded_displayed(context());
  }
}

// An ad that could not be displayed ends the request here: the interstitial caller goes on as
// usual, and the rewarded caller gets its fail callback.
void MaxManager::OnDisplayFailed(const platform::AdInfo& info, const std::string& error) {
  if (info.format == AdFormat::Interstitial) {
    LoadInterstitial();
    RunOnce(OnInter_Finish);
    Unlock();
    Analytics().ads_inter_fail("Display Fail: " + error);
  } else if (info.format == AdFormat::Rewarded) {
    LoadRewardedAd();
    OnRewardAds_Finish = nullptr;
    RunOnce(OnRewardAds_Fail);
    showingVideoAds = false;
    Unlock();
    Analytics().ads_reward_fail(_rewardPlacement, _rewardButtonName, "Display Fail: " + error);
  }
}

void MaxManager::OnHidden(const platform::AdInfo& info) {
  if (info.format == AdFormat::Interstitial) {
    Unlock();
    ResetCondition(false);
    auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
    // Takes back the 1 set in OnDisplayed: the ad closed while the app was still alive.
    prefs.SetInt(FirebaseManager::kAdsInterExitKey, 0);
    prefs.Save();
    Timer::Schedule(*this, 0, [this] {
      LoadInterstitial();
      RunOnce(OnInter_Finish);
      engine::log::Debug("Interstitial dismissed");
    });
  } else if (info.format == AdFormat::Rewarded) {
    Unlock();
    // The reward flag is read when this step runs, not when the hidden event arrives, so a reward
    // reported in between still counts.
    Timer::Schedule(*this, 0, [this] {
      LoadRewardedAd();
      ResetCondition(true);
      // Cleared before the callbacks, so one that shows another rewarded ad can set it again.
      showingVideoAds = false;
      // Exactly one of the two: paid out or not.
      if (recieveReward) {
        recieveReward = false;
        OnRewardAds_Fail = nullptr;
        RunOnce(OnRewardAds_Finish);
      } else {
        OnRewardAds_Finish = nullptr;
        RunOnce(OnRewardAds_Fail);
      }
      engine::log::Debug("Rewarded ad dismissed");
    });
  }
}

void MaxManager::OnClicked(const platform::AdInfo& info) {
  if (info.format != AdFormat::Interstitial) return;
  interstitialRetryAttempt = 0;
  Analytics().ads_inter_click(interPlacement);
  AppsflyerEventRegister::af_inters_ad_eligible(context());
}

void MaxManager::OnRevenuePaid(const platform::AdInfo& info) {
  switch (info.format) {
    case AdFormat::Interstitial:
      Analytics().ADS_RevenuePain(Impression(info, "interstitial"));
      break;
    case AdFormat::Rewarded:
      Analytics().ADS_RevenuePain(Impression(info, "video_reward"));
      break;
    case AdFormat::Banner: ReportBannerRevenue(info); break;
    default: break;
  }
}

// Banner impressions go straight to the SDKs, without the analytics guards,
// and to attribution three times, as the revenue reports have always been read.
void MaxManager::ReportBannerRevenue(const platform::AdInfo& info) {
  // The level is reported one higher than saved, so a saved 4 is sent as 5; 0 means that no save
  // data is live.
  const SaveData* data = DataManager::LiveData();
  const std::vector<platform::AnalyticsParameter> p{
      {"ad_platform", std::string("AppLovin")}, {"ad_source", info.networkName},
      {"ad_unit_name", info.adUnitId},           {"ad_format", std::string(platform::AdFormatName(info.format))},
      {"value", info.revenue},                   {"currency", std::string("USD")},
      {"level", std::int64_t{data ? data->level + 1 : 0}}};
  // Only the two analytics events depend on this subsystem; the attribution reports below are sent
  // without it too.
  if (auto* analytics = context().GetSubsystem<platform::Analytics>()) {
    analytics->LogEvent("ad_impression_xeo", p);
    analytics->LogEvent("ad_impression", p);
  }
  // Attribution takes its extra values as text, so the revenue is formatted here, while the
  // analytics parameters above keep it a number.
  const std::map<std::string, std::string> additional{
      {"ad_platform", "applovin"}, {"ad_source", info.networkName},
      {"ad_unit_name", info.adUnitId}, {"currency", "USD"},
      {"value", fmt::format("{}", info.revenue)}, {"placement", info.placement},
      {"country_code", "US"}, {"ad_format", platform::AdFormatName(info.format)}};
  for (const auto& [network, mediation] : {std::pair{"applovin", "applovin_max"}, std::pair{"MAX", "ironsource"},
                                           std::pair{"MAX1", "applovin_max"}})
    Attribution().LogAdRevenue({network, mediation, info.revenue, "USD", additional});
}

// ---- Banner ----

engine::Routine MaxManager::CreateBanner() {
  // The VIP test at the end reads QAManager::instance, so it must exist first.
  co_await engine::WaitUntil{[] { return QAManager::Exists(); }};
  std::int32_t attempts = 0;
  // Each pass asks for a load, waits, then looks again: after 2 s, then 4, 8 and 16 s, until the
  // banner is ready.
  while (!Sdk()->IsReady(AdFormat::Banner)) {
    Sdk()->Load(AdFormat::Banner);
    co_await engine::WaitSeconds{RetryDelaySeconds(++attempts)};
  }
  // Lets a waiting ShowBannerWhenMade go on. Nothing suspends between this and the VIP test, so
  // HideBanner can stop that routine before it shows the banner.
  isBannerInitialized = true;
  if (QAManager::instance->IsVipAvailable()) HideBanner();
}

void MaxManager::ShowBanner() {
  if (AdsManager::IsNoAdsState() || AdsManager::IsMarketingBuild()) {
    engine::log::Debug("Noads");
    return;
  }
  if (!isBannerInitialized) {
    // Stops an earlier wait first, so repeated calls leave a single routine waiting for the
    // banner.
    StopRoutine(_IEShowBanner);
    _IEShowBanner = StartRoutine(ShowBannerWhenMade());
    return;
  }
  Sdk()->Show(AdFormat::Banner);
  isBannerShowing = true;
}

engine::Routine MaxManager::ShowBannerWhenMade() {
  while (!isBannerInitialized) co_await engine::EndOfFrame{};
  // The banner loop has finished by now, so the subsystem is known to exist.
  Sdk()->Show(AdFormat::Banner);
  isBannerShowing = true;
}

void MaxManager::HideBanner() {
  // Also cancels a show still waiting for the banner to be made; otherwise it would appear after
  // this hide.
  StopRoutine(_IEShowBanner);
  if (platform::Ads* sdk = Sdk()) sdk->Hide(AdFormat::Banner);
  isBannerShowing = false;
}

}  // namespace game
