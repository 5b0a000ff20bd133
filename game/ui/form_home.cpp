#include "game/ui/form_home.h"

#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/core/sound_manager.h"
#include "game/core/vibration_manager.h"
#include "game/ui/form_home_2.h"
#include "game/ui/level_start_gate.h"
#include "game/ui/popups/popup_win_streak.h"

namespace game {
void FormHome::Btn_playOpenWinStreak() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SOUND_TYPE::POPUP_CLICK);
  if (VibrationManager* haptics = VibrationManager::instance.get()) haptics->TriggerVibrate();
  if (PopupWinStreak* screen = popupWinStreak.get()) screen->gameObject().SetActive(true);
  else StartGame();
}

bool FormHome::StartGame() {
  return StartLevelGate(LevelStartFrom::Home, [this] {
    if (PopupWinStreak* screen = popupWinStreak.get()) screen->gameObject().SetActive(false);
    OpenPopupLife("StartGame");
  });
}

void FormHome::OpenPopupLife(const char* place) { engine::log::Info("No life left: the lives popup ({})", place); }

void FormHome::OpenPopupNoInternet() {
  if (engine::GameObject* popup = popupNoInternet.get()) popup->SetActive(true);
  else engine::log::Warning("No internet: the home screen has no no-internet popup");
}

void FormHome::OnRewardsGranted(const std::vector<BonusItems>& granted) {
  FormHome_2* bar = formHome_2.get();
  const SaveData* data = DataManager::LiveData();
  for (const BonusItems& reward : granted) {
    switch (reward.bonusItemTypes) {
      case RewardType::COIN:
        if (bar && data) bar->TweenGold(data->gold - reward.itemValue1, data->gold);
        break;
      case RewardType::LEVEL:
        if (bar) bar->SpawmLevelUI2();
        break;
      case RewardType::Lighting:
      case RewardType::HourGlass:
        if (PopupWinStreak* screen = popupWinStreak.get()) screen->UpdateBoosterStatus();
        break;
      default: break;
    }
  }
}

void FormHome::OpenNextCardPack() { engine::log::Info("Card packs wait to be opened"); }

}  // namespace game
