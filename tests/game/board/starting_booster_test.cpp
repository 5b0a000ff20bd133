// The starting hourglass chosen on the level start screen: its effect holds
// the board on the first step, then the clock gains its seconds once, and
// from level index 21 on the element tutorials get their turn.

#include "game/board/game_play.h"
#include "game/elements/item_tutorial_manager.h"
#include "game/elements/popup_tutorial_item_ui.h"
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

TEST_F(StartingBoosterTest, TheEffectsEndRunsTheElementTutorialsFromLevelIndex21On) {
  game::StageLevelModel step = OnePlate();
  step.holeModels[0].hasIce = true;
  Play(step);
  auto& streak = ctx().CreateGameObject("WinStreakManager").AddComponent<game::WinStreakManager>();
  auto& tutorials = ctx().CreateGameObject("ItemTutorialManager").AddComponent<game::ItemTutorialManager>();
  tutorials.itemTutorialModel.emplace();
  tutorials.listItemTutorialRemote = game::ListItemTutorialRemote{1, {}};
  tutorials.isInit = true;
  const auto ice = static_cast<std::int32_t>(game::LevelType::ItemIceZidud);
  for (const std::int32_t level : {20, 21}) {
    SCOPED_TRACE(level);
    data().level = level;
    streak.starting_houseGlass = 1;
    board().winStreakIngame->CheckLightning();
    app().advance(1.4);
    EXPECT_FALSE(tutorials.itemTutorialModel->Has(ice)) << "not while the effect plays";
    app().advance(0.2);
    EXPECT_EQ(tutorials.itemTutorialModel->Has(ice), level > 20) << "the ice tutorial starts as the effect ends";
    EXPECT_EQ(game::PopupTutorialItemUI::instance.exists(), level > 20);
  }
}

}  // namespace
}  // namespace nembrix::testing
