/*
 * Keeps an app-open ad loaded and shows it at launch or when the player returns after a while
 * away. Setup subscribes to the SDK's events, which drive loading, retries and the `isShowingAd`
 * flag. A request goes through ShowAOA, which rules out cases by build, level and no-ads state,
 * then waits in LaunchRequest for a load and ends in one call of ShowAdIfAvailable, where the
 * timers and other ads have the last word.
 */
#include "game/store/app_open_ads_manager.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/core/timer.h"
#include "game/store/ads_manager.h"
#include "game/store/max_manager.h"
#include "platform/ads/ads.h"

namespace game {
namespace {

using platform::AdFormat;

// No launch or return ad at this saved level index.
constexpr std::int32_t kNoAppOpenLevel = 3;
// While `isShowingAd` is held after a close, coming back to the app does not ask for another ad.
constexpr float kShowingHoldSeconds = 3;
// Set by the board once the player's first level has been set up.
constexpr const char* kFirstInGameKey = "FirstInGame";

void Unlock() {
  if (AdsManager* front = AdsManager::Ins.get()) front->UnlockControl();
}

}  // namespace

void AppOpenAdsManager::Awake() {
  Instance = this;
  context().DontDestroyOnLoad(gameObject());
}

engine::DateTime AppOpenAdsManager::Now() const { return engine::DateTime::Now(context().wallClock()); }

void AppOpenAdsManager::Setup() {
  auto* sdk = context().GetSubsystem<platform::Ads>();
  if (!sdk) return;
  // The SDK reports other formats through the same events, so each handler in Setup drops what is
  // not app-open.
  sdk->loaded.Add(this, [this](AdFormat format) {
    if (format != AdFormat::AppOpen) return;
    _isLoading = false;
    // A successful load clears the failure count, so the next failure starts again at the shortest
    // delay.
    _timeLoad = 0;
  });
  sdk->loadFailed.Add(this, [this](AdFormat format, const std::string& error) {
    if (format != AdFormat::AppOpen) return;
    engine::log::Debug("Failed to load the ad. (reason: {})", error);
    OnLoadFailed();
  });
  sdk->displayed.Add(this, [this](const platform::AdInfo& info) {
    if (info.format != AdFormat::AppOpen) return;
    isShowingAd = true;
    Unlock();
  });
  sdk->hidden.Add(this, [this](const platform::AdInfo& info) {
    if (info.format != AdFormat::AppOpen) return;
    LoadAd();
    Timer::Schedule(*this, kShowingHoldSeconds, [this] { isShowingAd = false; });
    Unlock();
  });
  sdk->displayFailed.Add(this, [this](const platform::AdInfo& info, const std::string&) {
    if (info.format != AdFormat::AppOpen) return;
    LoadAd();
    isShowingAd = false;
    // The time away is measured from the failed show, as if the app had just been left.
    switchAppsTime = Now();
    Unlock();
  });
  LoadAd();
}

bool AppOpenAdsManager::IsAdAvailable() const {
  const auto* sdk = context().GetSubsystem<platform::Ads>();
  return sdk && sdk->IsReady(AdFormat::AppOpen);
}

void AppOpenAdsManager::LoadAd() {
  // A ready ad or a load still running makes this a no-op, so callers such as the retry timer need
  // not check first.
  if (IsAdAvailable() || _isLoading) return;
  auto* sdk = context().GetSubsystem<platform::Ads>();
  if (!sdk) return;
  _isLoading = true;
  sdk->Load(AdFormat::AppOpen);
}

// Failed loads try again after 2, 4, 8, then every 16 s.
void AppOpenAdsManager::OnLoadFailed() {
  _isLoading = false;
  ++_timeLoad;
  Timer::Schedule(*this, MaxManager::RetryDelaySeconds(_timeLoad), [this] { LoadAd(); });
}

void AppOpenAdsManager::ShowAOA() {
  const AdsManager* front = AdsManager::Ins.get();
  const SaveData* data = DataManager::LiveData();
  if ((front && front->isMkt) || (data && data->level == kNoAppOpenLevel) || AdsManager::IsNoAdsState()) {
    engine::log::Debug("Không có AOA");
    return;
  }
  // A new request replaces one still waiting, so two waits cannot both end in a show.
  StopRoutine(i_ShowAOA);
  i_ShowAOA = StartRoutine(LaunchRequest());
}

engine::Routine AppOpenAdsManager::LaunchRequest() {
  LoadAd();
  dropAOA = false;
  waitOver_ = false;
  const float wait = AdsManager::Ins.exists() ? AdsManager::Ins->AOAWaitTime : 5.f;
  Timer::Schedule(*this, wait, [this] { waitOver_ = true; });
  // Ends at the load or at the time limit, whichever comes first. After a timeout
  // ShowAdIfAvailable still runs and gives up if no ad is ready.
  co_await engine::WaitUntil{[this] { return waitOver_ || IsAdAvailable(); }};
  if (!dropAOA) ShowAdIfAvailable();
}

void AppOpenAdsManager::DropShowAOA() {
  StopRoutine(i_ShowAOA);
  dropAOA = true;
}

void AppOpenAdsManager::ShowAdIfAvailable() {
  const AdsManager* front = AdsManager::Ins.get();
  const MaxManager* max = MaxManager::instance.get();
  // Both timers must have reached their caps: with the defaults 15 and 15 pass, 15 and 14.9 do
  // not. Without an ad front there is no time limit.
  const bool timersPast = !front || (front->_timeWatchAds >= front->timeWatchAds &&
                                     front->_timeWatchAdsInter >= front->timeWatchAdsInter);
  if (!IsAdAvailable() || isShowingAd || !timersPast || (max && max->showingVideoAds)) {
    engine::log::Debug("AOA_Loi thoi gian capping");
    return;
  }
  Unlock();
  // Set before the SDK reports the display, so a second call in between is turned away above.
  isShowingAd = true;
  context().GetSubsystem<platform::Ads>()->Show(AdFormat::AppOpen);
}

void AppOpenAdsManager::OnApplicationPause(bool paused) {
  if (paused) {
    switchAppsTime = Now();
    return;
  }
  MaxManager* max = MaxManager::instance.get();
  const AdsManager* front = AdsManager::Ins.get();
  // Read once up front, because the flag is needed both for the decision and for clearing it at
  // the end.
  const bool fromRewarded = max && max->showingVideoAds;
  // With the default limit of 20 s, a return after 19.9 s asks for nothing and one after 20 s
  // does.
  const double away = (Now() - switchAppsTime).TotalSeconds();
  const bool played = context().GetSubsystem<engine::PreferenceStore>()->Has(kFirstInGameKey);
  if (!fromRewarded && front && front->AOA_SwitchApps && !isShowingAd &&
      away >= static_cast<double>(front->AOA_SwitchApps_Seconds) && played)
    ShowAOA();
  // Coming back from a rewarded ad ends that ad's shown state.
  if (fromRewarded) max->showingVideoAds = false;
}

}  // namespace game
