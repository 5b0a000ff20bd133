// The starting hourglass chosen on the level start screen: its effect holds
// the board on the first step, then the clock gains its seconds once.

#include "game/board/game_play.h"
#include "game/events/win_streak_ingame.h"
#include "game/events/win_streak_manager.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {
namespace {

class StartingBoosterTest : public BoardControllerTest {
 protected:
  game::StageLevelModel OnePlate() {
    game::StageLevelModel step;
    step.holeModels = {HoleAt(0, -0.6f, -2, true), HoleAt(1, 0.6f, -2, true), HoleAt(2, 3, 3, false)};
    step.ironModes = {PlateAt(0, 0, -2)};
    return step;
  }
};

TEST_F(StartingBoosterTest, TheStartingHourglassAddsTenSecondsOnceTheEffectHasPlayed) {
  Play(OnePlate());
  auto& streak = ctx().CreateGameObject("WinStreakManager").AddComponent<game::WinStreakManager>();
  streak.starting_houseGlass = 1;
  const float clock = screen().currentDuration;
  board().winStreakIngame->CheckLightning();  // the first step's set-up
  EXPECT_TRUE(streak.playingStartingBooster) << "the board waits for the effect";
  app().advance(1.6);
  EXPECT_FALSE(streak.playingStartingBooster);
  EXPECT_EQ(streak.starting_houseGlass, 0) << "spent on the first step";
  EXPECT_NEAR(screen().currentDuration, clock + game::WinStreakIngame::kHourGlassSeconds, 0.5f)
      << "the clock runs again after the effect";
}

}  // namespace
}  // namespace nembrix::testing
