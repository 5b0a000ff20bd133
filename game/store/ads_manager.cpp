/*
 * Takes the game's requests for ads, decides whether they may go ahead and passes them to the
 * mediation wrapper. An interstitial needs the campaign switch and then either the active
 * interstitial rule or the timer check in FallbackAllows; a refused one still runs the caller's
 * callback. Two running timers, started in OnStart and zeroed by ResetCondition, measure the time
 * since the last full-screen ad and are also read by the app-open ads.
 */
#include "game/store/ads_manager.h"

#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/date_time.h"
#include "engine/ui/input_blocker.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/core/timer.h"
#include "game/progression/quest_manager.h"
#include "game/store/ads_capping_manager.h"
#include "game/store/ads_inter_manager.h"
#include "game/store/app_open_ads_manager.h"
#include "game/store/max_manager.h"
#include "game/store/qa_manager.h"
#include "game/store/user_proprety_manager.h"

namespace game {
namespace {

constexpr float kBlockSeconds = 1.5f;

bool OnIOS(engine::Context& ctx) {
  const auto* device = ctx.GetSubsystem<engine::Device>();
  return device && device->isIOS();
}

}  // namespace

bool AdsManager::IsNoAdsState() {
  const SaveData* data = DataManager::LiveData();
  const QAManager* offers = QAManager::instance.get();
  return (data && data->isNoAds) || (offers && (offers->IsVipAvailable() || offers->isLimitedOfferNoAds));
}

void AdsManager::Awake() {
  // A second object goes before it makes a panel, so the first one's timers and touch block stay
  // the ones in use.
  if (Ins.exists()) {
    context().Destroy(gameObject());
    return;
  }
  Ins = this;
  context().DontDestroyOnLoad(gameObject());
  engine::GameObject& panel = context().CreateGameObject("PanelBlockControl", &transform());
  panel.AddComponent<engine::InputBlocker>();
  panel.SetActive(false);
  panelBlockControl = &panel;
}

void AdsManager::Update() {
  if (!_isAdsSetupDone) return;
  _timeWatchAds += context().time.deltaTime;
  _timeWatchAdsInter += context().time.deltaTime;
}

void AdsManager::OnApplicationFocus(bool focused) { hasFocus_ = focused; }

void AdsManager::OnStart() {
  _isAdsSetupDone = false;
  // The timers start at their caps and not at 0, so the launch ad is not held back by time: 15 >=
  // 15 passes in AppOpenAdsManager::ShowAdIfAvailable.
  _timeWatchAds = timeWatchAds;
  _timeWatchAdsInter = timeWatchAdsInter;
  if (MaxManager* max = MaxManager::instance.get()) max->Setup();
  _isAdsSetupDone = true;
}

bool AdsManager::FallbackAllows() const {
  const GameConfig* config = GameConfig::instance.get();
  const AdsCappingManager* capping = AdsCappingManager::instance.get();
  // Without a GameConfig the cap is 0 and the timer test passes; without a capping manager there
  // is no pause to wait for.
  return !isMkt && !IsNoAdsState() && _timeWatchAds >= (config ? config->cappingInter : 0) &&
         (!capping || capping->GetTimeCapping() <= 0);
}

void AdsManager::ShowInterstitial(const std::string& placement, Callback OnFinish, bool isWin) {
  // The caller's work runs first and the touch block is lifted after it, so a raised block still
  // covers that work.
  auto finish = [this, OnFinish = std::move(OnFinish)] {
    if (OnFinish) OnFinish();
    UnlockControl();
  };
  const UserPropretyManager* switches = UserPropretyManager::instance.get();
  // A missing switches object refuses the interstitial, while in ShowBanner a missing one lets the
  // banner through.
  bool allowed = switches && switches->CheckShowInterAds();
  if (allowed) {
    AdsInterManager* rule = AdsInterManager::instance.get();
    allowed = rule && rule->interConfigModel.active ? rule->CheckCanShowAds(isWin) : FallbackAllows();
  }
  // Without focus (iOS) no ad is shown, but the caller's flow always goes on.
  MaxManager* max = MaxManager::instance.get();
  if (!allowed || !max || (OnIOS(context()) && !hasFocus_)) {
    finish();
    return;
  }
  max->interPlacement = placement;
  // The callback holds its own copy of `finish`, so it does not depend on this call's locals still
  // being there.
  max->ShowInterstitial(placement, [finish] {
    engine::log::Debug("Show inter ne");
    finish();
  });
}

void AdsManager::ShowRewardedAd(const std::string& placement, const std::string& buttonName, Callback OnFinish,
                                Callback OnFail) {
  // Shared by the marketing path and the real ad. The caller's reward comes first, then the share
  // count, the time stamp and the quest, which are skipped when their object is missing.
  auto paidOut = [this, OnFinish = std::move(OnFinish)] {
    if (OnFinish) OnFinish();
    if (SaveData* data = DataManager::LiveData()) ++data->rewardShareCount;
    if (GameConfig* config = GameConfig::instance.get())
      config->lastInterCappingAfterAds = engine::DateTime::Now(context().wallClock());
    if (QuestManager* quests = QuestManager::ins.get()) quests->AddQuestWatchAds();
  };
  // Tested before the wrapper and the focus, so a marketing build pays out even where no ad could
  // be shown.
  if (isMkt) {
    paidOut();
    return;
  }
  auto failed = [this, OnFail = std::move(OnFail)] {
    if (OnFail) OnFail();
    UnlockControl();
  };
  MaxManager* max = MaxManager::instance.get();
  if (!max || (OnIOS(context()) && !hasFocus_)) {
    failed();
    return;
  }
  max->ShowRewardedAd(placement, buttonName, [this, paidOut] {
    paidOut();
    UnlockControl();
  }, failed);
}

void AdsManager::ShowBanner() {
  if (IsNoAdsState()) return;
  const UserPropretyManager* switches = UserPropretyManager::instance.get();
  if (switches && !switches->CheckShowBanner()) return;
  if (MaxManager* max = MaxManager::instance.get()) max->ShowBanner();
}

void AdsManager::HideBanner() {
  if (MaxManager* max = MaxManager::instance.get()) max->HideBanner();
}

void AdsManager::BlockControl() {
  engine::GameObject* panel = panelBlockControl.get();
  if (!panel) return;
  panel->SetActive(true);
  // The timer lifts the block even if no ad callback ever does, so the player is not left with a
  // dead screen.
  Timer::Schedule(*this, kBlockSeconds, [this] { UnlockControl(); });
}

void AdsManager::UnlockControl() {
  if (engine::GameObject* panel = panelBlockControl.get()) panel->SetActive(false);
}

void AdsManager::ResetCondition(bool isreward) {
  // Back to 0, not to the caps as in OnStart: a full wait has to pass from here.
  _timeWatchAds = _timeWatchAdsInter = 0;
  if (AdsInterManager* rule = AdsInterManager::instance.get()) rule->ResetAdsInterCondition(isreward);
}

void AdsManager::CheckAOAOpenGame() {
  auto& prefs = *context().GetSubsystem<engine::PreferenceStore>();
  AppOpenAdsManager* appOpen = AppOpenAdsManager::Instance.get();
  const bool firstLaunch = !prefs.Has(kFirstGameKey);
  // The key is saved before an ad is asked for, so the first launch is handled once even if no ad
  // appears.
  if (firstLaunch) {
    prefs.SetInt(kFirstGameKey, 1);
    prefs.Save();
  }
  // With the field defaults the first launch asks for no ad and later launches do.
  if (appOpen && (firstLaunch ? AOA_FirstOpen : AOA_SessionStart)) appOpen->ShowAOA();
}

}  // namespace game
