#include "game/ui/form_game.h"

#include "engine/core/context.h"
#include "engine/util/log.h"
#include "game/board/game_play.h"
#include "game/core/data_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

void BlockInput() {
  if (UIManager* shell = UIManager::instance.get()) shell->BlockInput();
}

void UnblockInput() {
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
}

}  // namespace

void FormGame::Update() {
  if (isPlaying && !isPause) timePlay += context().time.deltaTime;
}

void FormGame::PauseGame() {
  isPlaying = false;
  isPause = true;
}

void FormGame::ResumeGame() {
  isPause = false;
  isPlaying = true;
}

void FormGame::OpenPopupWinEasy() {
  if (SaveData* data = DataManager::LiveData()) {
    // No revive or replay exists yet: one full attempt, no retries.
    data->easyRetry = 0;
    data->easyDuration = static_cast<std::int32_t>(timePlay);
  }
  isBlockPlay = true;
  BlockInput();
  StartRoutine(BuildStepTwo());
}

engine::Routine FormGame::BuildStepTwo() {
  if (CreateLevelManager* builder = CreateLevelManager::instance.get()) builder->DespamAllItem();
  if (LevelManager* manager = LevelManager::instance.get()) manager->allZidudLockKey.clear();
  // The board's set-up runs again for step 2: the load, the streak's starting boosters, the start analytics.
  if (GamePlay* board = GamePlay::instance.get()) board->SetUp();
  co_await engine::WaitUntil{CreateLevelManager::StepReady};
  isBlockPlay = false;
  UnblockInput();
  ResumeGame();
}

void FormGame::OpenPopupWin() {
  isBlockPlay = true;
  isPlaying = false;
  BlockInput();
  StartRoutine(IEShowWin());
}

engine::Routine FormGame::IEShowWin() {
  co_await engine::WaitRealSeconds{kWinPopupDelay};
  UnblockInput();
  // The win popup pays and returns to Home; until it exists the win returns to Home at once.
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Home);
}

void FormGame::OpenPopupLose() {
  isBlockPlay = true;
  engine::log::Info("Level lost: the lose popup would show");
}

void FormGame::OpenPopupLoseBoom(ItemBoomController&) {
  if (GamePlay* board = GamePlay::instance.get()) board->BlockPlay();
  PauseGame();
  isBlockPlay = true;
  engine::log::Info("Bomb exploded: the bomb-loss popup would show");
}

std::int32_t FormGame::GetTimePlayHard() {
  SaveData* data = DataManager::LiveData();
  if (!data) return 0;
  data->hardRetry = 0;
  return static_cast<std::int32_t>(timePlay) - data->easyDuration;
}

}  // namespace game
