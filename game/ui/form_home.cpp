#include "game/ui/form_home.h"

#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/core/vibration_manager.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/progression/master_pass_manager.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

void Feedback(SOUND_TYPE cue) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(cue);
  if (VibrationManager* haptics = VibrationManager::instance.get()) haptics->TriggerVibrate();
}

}  // namespace

void FormHome::Btn_playOpenWinStreak() {
  Feedback(SOUND_TYPE::POPUP_CLICK);
  // The level-start screen comes with the win-streak event; until then the play button starts the level.
  StartGame();
}

bool FormHome::StartGame() {
  SaveData* data = DataManager::LiveData();
  if (!data) return false;
  if (data->life < 1 && data->tl_live < 1) {
    Feedback(SOUND_TYPE::POPUP_CLICK);
    engine::log::Info("No life left: the lives popup would show");
    return false;
  }
  ++data->countReplayThisLevel;
  if (GameManager* central = GameManager::instance.get()) {
    central->countFailInOneLevel = 0;
    central->buyNeverGiveUpThisLevel = false;
    central->isChallenge = false;
  }
  if (GameConfig* config = GameConfig::instance.get()) config->eventBracketCount = 0;
  if (MasterPassManager* pass = MasterPassManager::ins.get()) pass->woodClaimForPass = pass->woodClaimForPass_step2 = 0;
  if (BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get())
    treasures->scoreThisLevel_zidud = treasures->scoreThisLevel_special = 0;
  data->isNextLevel = false;
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Game);
  Feedback(SOUND_TYPE::UI_CLICK);
  return true;
}

void FormHome::OpenPopupNoInternet() {
  if (engine::GameObject* popup = popupNoInternet.get()) popup->SetActive(true);
  else engine::log::Warning("No internet: the home screen has no no-internet popup");
}

void FormHome::OnRewardsGranted(const std::vector<BonusItems>&) {}

void FormHome::OpenNextCardPack() { engine::log::Info("Card packs wait to be opened"); }

}  // namespace game
