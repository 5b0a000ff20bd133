#pragma once
// The ad front: the one entry through which the game asks for advertising.
// It decides what every format shares (the marketing switch, the no-ads
// state, the campaign switches), hands the interstitial decision to the
// capping rule when that is active and otherwise applies its own timer rule,
// and blocks touches while a full-screen ad is about to appear. Shows, hides
// and loads go through the mediation wrapper and the app-open manager.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/core/game_config.h"

namespace game {

class AdsManager final : public engine::Component {
 public:
  using Callback = std::function<void()>;

  /// The one live object; later ones destroy themselves.
  static inline engine::Ref<AdsManager> Ins;

  /// Marketing build (scene setting): no ads shown, rewarded requests pay out at once.
  bool isMkt = GameConfig::isMkt;
  /// App-open caps on the two running timers, and how long a launch ad waits for its load.
  float timeWatchAds = 15;
  float timeWatchAdsInter = 15;
  float AOAWaitTime = 5;
  bool AOA_FirstOpen = false;
  bool AOA_SessionStart = true;
  bool AOA_SwitchApps = true;
  std::int64_t AOA_SwitchApps_Seconds = 20;
  /// Seconds since the last full-screen ad, counted from OnStart.
  float _timeWatchAds = 0;
  float _timeWatchAdsInter = 20;
  bool _isAdsSetupDone = false;
  /// Set whenever an interstitial shows.
  bool isGift = false;
  /// The full-screen panel that swallows touches while shown.
  engine::Ref<engine::GameObject> panelBlockControl;

  /// The preference key set once the first launch has been handled.
  static constexpr const char* kFirstGameKey = "FirstGame";

  /// Removed ads, a VIP pass, or the limited offer's ad removal.
  static bool IsNoAdsState();
  /// The front's marketing switch is on.
  static bool IsMarketingBuild() { return Ins.exists() && Ins->isMkt; }

  /// An interstitial at `placement` when allowed; `OnFinish` runs exactly once afterwards.
  void ShowInterstitial(const std::string& placement, Callback OnFinish, bool isWin);
  /// A rewarded ad: `OnFinish` only when it paid out, `OnFail` when it did not.
  void ShowRewardedAd(const std::string& placement, const std::string& buttonName, Callback OnFinish,
                      Callback OnFail = {});
  void ShowBanner();
  void HideBanner();
  /// Raises the touch block for at most 1.5 s.
  void BlockControl();
  void UnlockControl();
  /// A full-screen ad shows or closes: both timers and the capping timer start again.
  void ResetCondition(bool isreward);
  /// Starts the timers and the mediation SDK.
  void OnStart();
  /// The app-open ad at launch.
  void CheckAOAOpenGame();

  void Awake() override;
  /// The front starts with the first scene, before any ad is asked for.
  void Start() override { OnStart(); }
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  bool FallbackAllows() const;
  bool hasFocus_ = true;
};

}  // namespace game
