#pragma once
// The app-open ad: at launch (as the ad front decides) and on the return from
// another app after a while away. One ad is kept loaded; it never shows close
// behind another full-screen ad or over a rewarded one.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/date_time.h"

namespace game {

class AppOpenAdsManager final : public engine::Component {
 public:
  /// The last object made.
  static inline engine::Ref<AppOpenAdsManager> Instance;

  /// An app-open ad is on screen (and for 3 s after it closed).
  bool isShowingAd = false;
  /// When the app last went to the background (or an ad failed to show).
  engine::DateTime switchAppsTime;
  /// The pending launch request was cancelled.
  bool dropAOA = false;

  /// Starts the SDK and the first load.
  void Setup();
  /// A launch request: waits a few seconds for the load, then one try.
  void ShowAOA();
  void LoadAd();
  /// Shows the loaded ad when the timers allow it.
  void ShowAdIfAvailable();
  void DropShowAOA();
  bool IsAdAvailable() const;

  void Awake() override;
  void Start() override { Setup(); }
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine LaunchRequest();
  void OnLoadFailed();
  engine::DateTime Now() const;

  engine::RoutineHandle i_ShowAOA;
  bool _isLoading = false;
  std::int32_t _timeLoad = 0;
  bool waitOver_ = false;
};

}  // namespace game
