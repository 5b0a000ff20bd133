// The level screen's replay: the step under way starts again from its start,
// through the level start screen. It is free on the first five levels and
// costs a rewarded ad after them and in daily challenges; the first one is
// explained first. A replay counts as a lost try.

#include <string>

#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/firebase_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/level/level_manager.h"
#include "game/progression/master_pass_manager.h"
#include "game/store/ads_manager.h"
#include "game/ui/form_game_2.h"
#include "game/ui/popups/level_exit.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_setting.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Replays below this saved level (0-based) need no ad.
constexpr std::int32_t kFreeReplayLevels = 5;
constexpr const char* kPlacement = "popup_replay";


void ResetStreak(SaveData& data) {
  data.winStreak = 0;
  data.accumulate_winstreak = 0;
}

// A daily challenge replays at once: its level starts again and the day counts a failure and a start.
void ReplayChallenge() {
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Game);
  const std::string& day = GameConfig::Exists() ? GameConfig::instance->dailyPlayDate : std::string();
  Analytics().daily_challenge_fail(day);
  if (FirebaseManager* analytics = FirebaseManager::Ins.get()) analytics->daily_challenge_start(day);
}

std::string ReplayButtonName(const SaveData& data) {
  return std::string("btn_replay_step_") + (data.isNextLevel ? "2" : "1");
}

}  // namespace

void FormGame_2::Btn_replay() {
  SaveData* data = DataManager::LiveData();
  if (!data) {
    engine::log::Error("DataManager instance or dataSaved is null");
    return;
  }
  if (!data->fisrtReplay) {
    if (!GameManager::PlayingChallenge()) ResetStreak(*data);
    if (engine::GameObject* intro = obj_popupIntroReplay.get()) intro->SetActive(true);
    return;
  }
  AdsManager* ads = AdsManager::Ins.get();
  if (GameManager::PlayingChallenge()) {
    if (ads) ads->ShowRewardedAd(kPlacement, ReplayButtonName(*data), [] { ReplayChallenge(); });
  } else if (data->level < kFreeReplayLevels) {
    Replay();
  } else if (ads) {
    engine::Ref<FormGame_2> self = this;
    ads->ShowRewardedAd(kPlacement, ReplayButtonName(*data), [self] {
      SaveData* paid = DataManager::LiveData();
      if (!self || !paid) return;
      self->Replay();
      ++paid->countReplayToday;
    });
  }
  Analytics().ads_reward_click(kPlacement, "btn_replay");
}

void FormGame_2::Btn_closeIntroReplay() {
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  data->fisrtReplay = true;
  if (GameManager::PlayingChallenge()) {
    ReplayChallenge();
    return;
  }
  if (engine::GameObject* intro = obj_popupIntroReplay.get()) intro->SetActive(false);
  ReopenStartScreen();
}

void FormGame_2::Replay() {
  SaveData* data = DataManager::LiveData();
  GameManager* central = GameManager::instance.get();
  if (!data || !central) return;
  if (central->reduce_heart_replay_step_2) central->ReduceLife(true);
  ResetStreak(*data);
  ReopenStartScreen();
  central->retryStep2 = true;
  central->countFailInOneLevel = 0;
  ++data->countReplayThisLevel;
  Analytics().button_press("booster_replay", "scene_game", "gameplay");
  level_exit::SendLevelFail(level_exit::PlayDuration(), level_exit::Retries());
  // Without the start screen nothing would start the level again: the scene reloads itself.
  if (!popupWinStreak)
    if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Game, data->isNextLevel);
}

void FormGame_2::ReopenStartScreen() {
  if (engine::GameObject* start = popupWinStreak.get()) start->SetActive(true);
  else engine::log::Error("popupWinStreak is null");
  LoadPopupHomeManager* registry = LoadPopupHomeManager::Instance();
  if (PopupSetting* settings = registry ? registry->CheckInstancePopupPrebab<PopupSetting>() : nullptr)
    settings->gameObject().SetActive(false);
  if (MasterPassManager* pass = MasterPassManager::ins.get()) {
    pass->woodClaimForPass -= pass->woodClaimForPass_step2;
    pass->woodClaimForPass_step2 = 0;
  } else {
    engine::log::Error("MasterPassManager.ins is null");
  }
}

}  // namespace game
