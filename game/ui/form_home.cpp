/*
 * Runs the home screen from arrival to the start of a level. Start resets the retry state and
 * refreshes the profile badge, then launches a routine that holds the remaining arrival checks
 * until internet time is known and a due free heart is claimed. Taps lead to the start screen, the
 * lives popup, the daily challenge or the profile, and a popup the scene lacks is skipped or
 * replaced by a fallback. Info bubbles share one current bubble and one hide timer, so at most one
 * is tracked at a time. Rewards are displayed after they have been saved, from the saved totals.
 */
#include "game/ui/form_home.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_image.h"
#include "engine/util/log.h"
#include "game/core/data_helper.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/core/vip_type.h"
#include "game/progression/daily_bonus_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/max_manager.h"
#include "game/server/popup_profile.h"
#include "game/server/profile_popups.h"
#include "game/ui/popups/popup_daily_free_heart_ui.h"
#include "game/ui/form_home_2.h"
#include "game/ui/level_start_gate.h"
#include "game/ui/skins/profile_skin_views.h"
#include "game/ui/text_formatters.h"
#include "game/ui/popups/popup_life.h"
#include "game/ui/popups/popup_win_streak.h"
#include "game/ui/views/home_button_balloon_rise.h"
#include "game/ui/views/home_button_space_mission_ui.h"

namespace game {
namespace {

constexpr std::int32_t kMarketingGold = 500000;
constexpr float kInforSeconds = 2;

}  // namespace

void FormHome::Start() {
  GameManager* central = GameManager::instance.get();
  // Marketing builds film with a full purse: once a run, so spending in the run still shows.
  if (AdsManager::IsMarketingBuild() && central && !central->daCheat) {
    central->daCheat = true;
    if (SaveData* data = DataManager::LiveData()) data->gold = kMarketingGold;
  }
  Sound().PlaySoundBackground(BACKGROUND_TYPE::HOME);
  if (GameConfig* config = GameConfig::instance.get()) config->dailyRetry = 0;
  UpdateProfileHome();
  if (central) central->retryStep2 = false;
  StartRoutine(IEOnStart());
  if (MaxManager* ads = MaxManager::instance.get()) ads->LoadInterstitial();
}

engine::Routine FormHome::IEOnStart() {
  // The existence test comes first because the routine can start before the manager does; the
  // instance is read only once it is there.
  co_await engine::WaitUntil{[] { return GameManager::Exists() && GameManager::instance->InternetTimeKnown(); }};
  // Today's free heart comes before anything else of the arrival.
  const DailyBonusManager* bonus = DailyBonusManager::instance.get();
  if (bonus && bonus->CheckDailyBonusFreeHeart() && popupDailyFreeHeartUI) {
    // Raised before the popup shows, so a claim that clears it during ShowBonus is not overwritten
    // and the wait below can end.
    claimFreeDailyHeart = true;
    popupDailyFreeHeartUI->gameObject().SetActive(true);
    popupDailyFreeHeartUI->ShowBonus();
    co_await engine::WaitWhile{[this] { return claimFreeDailyHeart; }};
  }
  OnStart();
}

void FormHome::Btn_playOpenWinStreak() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  // Both events get their point on the press itself, before the start screen opens, so backing out
  // of that screen does not take it back here.
  if (HomeButtonSpaceMissionUI* ladder = HomeButtonSpaceMissionUI::instance.get()) ladder->AddPoint(true);
  if (HomeButtonBalloonRise* jetpack = HomeButtonBalloonRise::instance.get()) jetpack->AddPoint();
  if (PopupWinStreak* screen = popupWinStreak.get()) screen->gameObject().SetActive(true);
  else StartGame();
}

bool FormHome::StartGame() {
  // The callback is the refusal path: the start screen is hidden first so the lives popup does not
  // share the display with it.
  return StartLevelGate(LevelStartFrom::Home, [this] {
    if (PopupWinStreak* screen = popupWinStreak.get()) screen->gameObject().SetActive(false);
    OpenPopupLife("StartGame");
  });
}

void FormHome::OpenPopupLife(const char* place) {
  if (Popup_Life* popup = popupLife.get()) popup->Open(place);
}

void FormHome::OpenPopupDailyChallenge() {
  const SaveData* data = DataManager::LiveData();
  const GameConfig* config = GameConfig::instance.get();
  if (!data || !config) return;
  // The saved level runs one behind the number shown to the player: with an opening level of 10, a
  // saved 8 gets the bubble and a saved 9 passes.
  if (data->level < config->dailyChallengeOpenLevel - 1) {
    if (UnlockLevelTextFormatter* text = dailyChallengeInforText.get())
      text->SetParam(std::to_string(config->dailyChallengeOpenLevel));
    if (engine::GameObject* bubble = dailyChallengeInfor.get()) ShowInfor(*bubble, kInforSeconds);
    return;
  }
  // Internet time, as the challenge button of the menu bar checks it.
  const GameManager* central = GameManager::instance.get();
  if (!central || !central->InternetTimeKnown()) {
    OpenPopupNoInternet();
    return;
  }
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  // Calling an empty std::function throws, so a scene that has not set the calendar opener gets
  // only the click.
  if (openDailyChallenge) openDailyChallenge();
}

void FormHome::ShowInfor(engine::GameObject& bubble, float seconds) {
  if (currentInfor && currentInfor.get() != &bubble) currentInfor->SetActive(false);
  bubble.SetActive(true);
  currentInfor = &bubble;
  // The previous timer must go first. A bubble opened again after 1.5 s would otherwise vanish at
  // 2 s instead of staying until 3.5 s.
  inforHide_.Kill();
  engine::Ref<engine::GameObject> shown = &bubble;
  inforHide_ = context().tweens().DelayedCall(*this, seconds, [this, shown] {
    if (shown) shown->SetActive(false);
    // Cleared only if this bubble is still the current one, so a late hide cannot make the screen
    // forget a newer bubble.
    if (currentInfor == shown) currentInfor = nullptr;
  });
}

void FormHome::HideInforOnTouch() {
  const auto* input = context().GetSubsystem<engine::Input>();
  if (!currentInfor || !input || !input->GetMouseButtonDown(0)) return;
  // The touch does the timer's work early, so the timer is stopped along with it.
  inforHide_.Kill();
  currentInfor->SetActive(false);
  currentInfor = nullptr;
}

void FormHome::UpdateProfileHome() {
  const SaveData* data = DataManager::LiveData();
  const DataHelper* catalogues = DataHelper::instance.get();
  // Without the save or the catalogues the badge keeps its present pictures, while the popup and
  // the VIP icon below are still refreshed.
  if (data && catalogues) {
    if (engine::UiImage* avatar = profileHomeAvatar.get()) avatar->sprite = catalogues->GetAvatarSprite(data->userAvatar);
    if (engine::UiImage* frame = profileHomeFrame.get()) frame->sprite = catalogues->GetFrameSprite(data->userFrame);
  }
  if (PopupProfile* popup = RegisteredProfilePopup()) popup->UpdateProfile(true);
  SetupIconVipHomeProfile();
}

void FormHome::Btn_openProfile() {
  PopupProfile* popup = RegisteredProfilePopup();
  if (!popup) return;
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  popup->gameObject().SetActive(true);
}

void FormHome::SetupIconVipHomeProfile() {
  if (engine::UiImage* icon = profileHomeIconVip.get()) ShowVipIcon(*icon);
}

// The light refresh for a change of pass: avatar and frame stay untouched, and the popup updates
// only its icon rather than its whole profile.
void FormHome::UpdateVipIcons() {
  SetupIconVipHomeProfile();
  if (PopupProfile* popup = RegisteredProfilePopup()) popup->SetupIconVipPopupProfile();
}

void FormHome::OpenPopupNoInternet() {
  engine::GameObject* popup = popupNoInternet.get();
  if (!popup) {
    engine::log::Warning("No internet: the home screen has no no-internet popup");
    return;
  }
  popup->SetActive(true);
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
}

void FormHome::OnRewardsGranted(const std::vector<BonusItems>& granted) {
  FormHome_2* bar = formHome_2.get();
  const SaveData* data = DataManager::LiveData();
  for (const BonusItems& reward : granted) {
    switch (reward.bonusItemTypes) {
      case RewardType::COIN:
        // Expects the gold to be in the save already and works back to the start of the count: a
        // reward of 200 that left 1200 counts from 1000 to 1200.
        if (bar && data) bar->TweenGold(data->gold - reward.itemValue1, data->gold);
        break;
      case RewardType::LEVEL:
        if (bar) bar->SpawmLevelUI2();
        break;
      case RewardType::LIVE:
      case RewardType::KEY:
      case RewardType::HAMMER:
        // The effect is chosen by the reward type's numeric value, so renumbering the enum would
        // change which particles play.
        if (bar) bar->PlayParticleReward(static_cast<std::int32_t>(reward.bonusItemTypes));
        break;
      case RewardType::Lighting:
      case RewardType::HourGlass:
        // These two are boosters shown on the start screen, so that screen is refreshed instead of
        // the menu bar.
        if (PopupWinStreak* screen = popupWinStreak.get()) screen->UpdateBoosterStatus();
        break;
      default: break;
    }
  }
}

}  // namespace game
