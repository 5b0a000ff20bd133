#include "game/events/win_streak_ingame.h"

#include "engine/util/log.h"
#include "engine/core/game_object.h"
#include "game/board/game_play.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/core/data_manager.h"
#include "game/elements/tutorial_item_in_game_control.h"
#include "game/events/win_streak_manager.h"
#include "game/level/level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

FormGame* LevelScreen() {
  UIManager* shell = UIManager::instance.get();
  return shell ? shell->formGame.get() : nullptr;
}

// The clock gains an hourglass's seconds: the countdown starts again from the longer time.
void AddHourGlassTime(FormGame& screen) {
  constexpr auto kSeconds = static_cast<std::int32_t>(WinStreakIngame::kHourGlassSeconds);
  screen.timePerLevel += kSeconds;
  screen.sumTime += kSeconds;
  screen.SetupCountTime();
}

}  // namespace

void WinStreakIngame::CheckLightning() {
  WinStreakManager* streak = WinStreakManager::ins.get();
  const SaveData* data = DataManager::LiveData();
  if (!streak || !data) return;
  if (Level* level = Level::Instance.get()) level->CheckHammer(obj_lightning, !data->isNextLevel);
  const bool lightning = data->isNextLevel && streak->starting_lightning > 0;
  if (!lightning && streak->starting_houseGlass <= 0) return;
  engine::log::Info("Win streak starting booster: {}", lightning ? "lightning" : "hourglass");
  streak->playingStartingBooster = true;
  if (GamePlay* board = GamePlay::instance.get()) board->BlockPlay();
  if (FormGame* screen = LevelScreen()) screen->PauseGame();
  StartRoutine(StartingBooster());
}

engine::Routine WinStreakIngame::StartingBooster() {
  co_await engine::WaitRealSeconds{startingBoosterTime};
  WinStreakManager* streak = WinStreakManager::ins.get();
  FormGame* screen = LevelScreen();
  // The starting hourglass reaches the clock as the effect ends.
  if (streak && screen && streak->starting_houseGlass > 0) AddHourGlassTime(*screen);
  if (GamePlay* board = GamePlay::instance.get()) board->UnblockPlay();
  if (screen) screen->ResumeGame();
  Level* level = Level::Instance.get();
  if (level) level->BurnStarting();
  if (streak) streak->playingStartingBooster = false;
  const SaveData* data = DataManager::LiveData();
  TutorialItemInGameControl* tutorials = TutorialItemInGameControl::instance.get();
  if (data && data->level > LevelManager::kElementTutorialsAbove && tutorials && level) tutorials->CheckTutorial(*level);
  // Spent on the first step only.
  if (streak) streak->starting_houseGlass = 0;
}

void WinStreakIngame::ClickHourGlass(Iron& plate) {
  if (engine::GameObject* icon = plate.icon_hourGlass.get()) icon->SetActive(false);
  if (FormGame* screen = LevelScreen()) AddHourGlassTime(*screen);
}

}  // namespace game
