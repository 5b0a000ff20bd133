#include "game/events/win_streak_ingame.h"

#include "engine/util/log.h"
#include "game/board/game_play.h"
#include "game/core/data_manager.h"
#include "game/events/win_streak_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

FormGame* LevelScreen() {
  UIManager* shell = UIManager::instance.get();
  return shell ? shell->formGame.get() : nullptr;
}

}  // namespace

void WinStreakIngame::CheckLightning() {
  WinStreakManager* streak = WinStreakManager::ins.get();
  const SaveData* data = DataManager::LiveData();
  if (!streak || !data) return;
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
  if (streak && screen && streak->starting_houseGlass > 0) {
    // The countdown starts again from what it had left, ten seconds more.
    const auto extra = static_cast<std::int32_t>(kHourGlassSeconds);
    screen->timePerLevel = screen->currentDuration + extra;
    screen->sumTime += extra;
    screen->SetupTimeAgain();
    screen->SetupCountTime();
  }
  if (GamePlay* board = GamePlay::instance.get()) board->UnblockPlay();
  if (screen) screen->ResumeGame();
  if (streak) {
    streak->playingStartingBooster = false;
    // Spent on the first step only.
    streak->starting_houseGlass = 0;
  }
}

void WinStreakIngame::ClickHourGlass(Iron&) {
  FormGame* screen = LevelScreen();
  if (!screen) return;
  screen->timePerLevel += kHourGlassSeconds;
  screen->sumTime += kHourGlassSeconds;
  screen->SetupCountTime();
}

}  // namespace game
