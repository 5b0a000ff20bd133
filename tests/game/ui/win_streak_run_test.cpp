// A streak of 2 with both starting boosters, played as one run from Home:
// the first step's markers and its extra seconds, an hourglass plate tapped,
// and the second step's starting lightning.

#include <gtest/gtest.h>

#include <array>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/events/win_streak_ingame.h"
#include "game/events/win_streak_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/level/remote_pool_level_id.h"
#include "game/ui/form_game.h"
#include "game/ui/popups/popup_win_streak.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

struct Board {
  int plates = 0;
  int lightning = 0;
  int hourGlass = 0;
  game::Iron* hourGlassPlate = nullptr;
};

Board Count() {
  Board board;
  for (const auto& ref : game::Level::Instance->irons) {
    game::Iron* plate = ref.get();
    if (!plate || !plate->gameObject().activeInHierarchy()) continue;
    ++board.plates;
    board.lightning += plate->hasLightning;
    if (plate->hasHourGlass) {
      ++board.hourGlass;
      board.hourGlassPlate = plate;
    }
  }
  return board;
}

/// A level past the pool's first lap that plays `asset` (asset 6's first step has the two plain
/// plates the markers need), or -1; the pool's length moves as levels are authored.
std::int32_t LevelPlayingAsset(std::int32_t asset) {
  game::RemotePoolLevelIdManager& pool = *game::RemotePoolLevelIdManager::instance;
  for (std::int32_t level = 21; level < 200; ++level) {
    if (pool.GetLevelId(level, 1) == asset) return level;
  }
  return -1;
}

class WinStreakRun : public HomeLaunch {
 protected:
  game::FormGame& level() { return *game::UIManager::instance->formGame; }
  game::WinStreakManager& streak() { return *game::WinStreakManager::ins; }
  /// Waits until the step's start effect has played.
  void AwaitStartEffect() {
    app->step(2);
    ASSERT_TRUE(StepUntil(*app, [this] { return !streak().playingStartingBooster; }));
  }
};

TEST_F(WinStreakRun, StreakTwoWithBothStartingBoostersMarksStepOneAndBurnsOnStepTwo) {
  LaunchOnHome();
  data().level = LevelPlayingAsset(6);
  ASSERT_GE(data().level, 0) << "asset 6 is on the path";
  data().winStreak = 2;
  data().tl_lightning = 3;
  data().tl_hourGlass = 3;
  game::FormHome& home = *game::UIManager::instance->formHome;
  home.Btn_playOpenWinStreak();
  app->step();
  game::PopupWinStreak& start = *home.popupWinStreak;
  start.Btn_clickLightning();
  start.Btn_clickHourGlass();
  start.Btn_startGame();
  ASSERT_TRUE(StepUntil(*app, [] {
    const game::UIManager* shell = game::UIManager::instance.get();
    return shell && shell->formGame && game::CreateLevelManager::StepReady() && game::Level::Instance;
  }));
  EXPECT_EQ(data().tl_lightning, 2);
  EXPECT_EQ(data().tl_hourGlass, 2);

  // Step 1: the streak's two markers; the starting hourglass flies to the clock.
  const float budget = level().sumTime;
  AwaitStartEffect();
  const Board first = Count();
  EXPECT_EQ(first.lightning, 1);
  EXPECT_EQ(first.hourGlass, 1);
  EXPECT_FLOAT_EQ(level().sumTime, budget + game::WinStreakIngame::kHourGlassSeconds);
  EXPECT_EQ(streak().starting_houseGlass, 0) << "spent on the first step";

  // The hourglass plate tapped with the clock held at 37 s: 47 s.
  level().PauseGame();
  level().timePerLevel = 37;
  level().SetupCountTime();
  const float before = level().sumTime;
  ASSERT_NE(first.hourGlassPlate, nullptr);
  game::Iron& marked = *first.hourGlassPlate;
  const engine::Vec3 at = marked.transform().position();
  // A point of the plate that no screw covers takes the tap.
  for (const engine::Vec2 offset : std::array<engine::Vec2, 5>{{{0, 0}, {0.3f, 0}, {-0.3f, 0}, {0, 0.3f}, {0, -0.3f}}}) {
    if (!marked.hasHourGlass) break;
    ASSERT_TRUE(app->ctx().GetSubsystem<engine::Input>()->InjectTapWorld({at.x + offset.x, at.y + offset.y}));
    app->step(2);
  }
  ASSERT_FALSE(marked.hasHourGlass) << "the tap reached the plate";
  ASSERT_TRUE(StepUntil(*app, [this, before] { return level().sumTime > before; }));
  EXPECT_EQ(level().timePerLevel, 47);

  // Step 2: no streak markers; the starting lightning burns one plate.
  level().ResumeGame();
  game::LevelManager::instance->Victory();
  ASSERT_TRUE(StepUntil(*app, [this] { return data().isNextLevel && streak().playingStartingBooster; }));
  const int platesBefore = Count().plates;
  AwaitStartEffect();
  app->advance(3);  // the burn plays out
  const Board second = Count();
  EXPECT_EQ(second.lightning, 0);
  EXPECT_EQ(second.hourGlass, 0);
  EXPECT_EQ(second.plates, platesBefore - 1);
}

}  // namespace
}  // namespace nembrix::testing
