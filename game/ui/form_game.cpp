#include "game/ui/form_game.h"

#include "engine/core/context.h"
#include "engine/util/log.h"
#include "game/board/game_play.h"
#include "game/board/undo_manager.h"
#include "game/core/data_manager.h"
#include "game/core/sound_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/ui/popups/lose_boom_controller.h"
#include "game/ui/popups/popup_interaction_ui.h"
#include "game/ui/popups/popup_lose.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

void BlockInput() {
  if (UIManager* shell = UIManager::instance.get()) shell->BlockInput();
}

void UnblockInput() {
  if (UIManager* shell = UIManager::instance.get()) shell->UnblockInput();
}

void PlaySound(SOUND_TYPE sound) {
  if (SoundManager::Exists()) SoundManager::instance->PlaySound(sound);
}

// Shows a lose popup, recording where it was opened from.
void ShowLose(engine::GameObject& popup, const char* place) {
  popup.SetActive(true);
  if (auto* recorder = popup.GetComponent<PopupInteractionUI>()) recorder->SetPopupPlace(place);
  PlaySound(SOUND_TYPE::POPUP_CLICK);
  PlaySound(SOUND_TYPE::LOSE);
}

void SetBoardBlocked(bool blocked) {
  if (GamePlay* board = GamePlay::instance.get()) board->blockPlay = blocked;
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
  if (popupWin.exists()) {
    popupWin->SetActive(true);
    PlaySound(SOUND_TYPE::GAME_WIN);
  } else if (UIManager* shell = UIManager::instance.get()) {
    shell->ChangeScene(Scene::Home);
  }
}

void FormGame::OpenPopupLose() {
  isBlockPlay = true;
  if (popupLose.exists()) ShowLose(*popupLose, "lose_time");
}

void FormGame::OpenPopupLoseBoom(engine::GameObject& bomb, BoomType boomType, bool stickyBomb) {
  SetBoardBlocked(true);
  PauseGame();
  isBlockPlay = true;
  if (!popupLoseBoom.exists()) return;
  if (auto* popup = popupLoseBoom->GetComponent<PopupLose>()) popup->SetItemBoomController(&bomb);
  ShowLose(*popupLoseBoom, "lose_boom");
  if (auto* view = popupLoseBoom->GetComponent<LoseBoomController>())
    view->UpdateUI(boomType, boomType == BoomType::Move ? 5.f : 30.f, stickyBomb);
}

void FormGame::ReviveTime() {
  ResumeGame();
  isBlockPlay = false;
  SetBoardBlocked(false);
  ++timeRevive;
  currentDuration = 60;
}

void FormGame::ReviveBomb(engine::GameObject* /*bomb*/) {
  ResumeGame();
  isBlockPlay = false;
  if (UndoManager* undo = UndoManager::Ins.get()) undo->Undo();
  SetBoardBlocked(false);
}

std::int32_t FormGame::GetTimePlay() const { return static_cast<std::int32_t>(timePlay); }

std::int32_t FormGame::GetTimeRetry() const { return timeRevive; }

std::int32_t FormGame::GetTimePlayHard() {
  SaveData* data = DataManager::LiveData();
  if (!data) return 0;
  data->hardRetry = 0;
  return static_cast<std::int32_t>(timePlay) - data->easyDuration;
}

}  // namespace game
