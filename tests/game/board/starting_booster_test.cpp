// The starting hourglass chosen on the level start screen: its effect holds
// the board on the first step, then the clock gains its seconds once, and
// from level index 21 on the element tutorials get their turn.

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_image.h"
#include "game/board/game_play.h"
#include "game/elements/item_tutorial_manager.h"
#include "game/elements/popup_tutorial_item_ui.h"
#include "game/events/fx_start_win_streak.h"
#include "game/events/win_streak_ingame.h"
#include "game/events/win_streak_manager.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {
namespace {

// Plays a small step, then sets the chosen boosters on a streak manager and calls
// CheckLightning(), which starts the effect and holds the board. Time is advanced by the effect's
// own constants, so the checks fall just before or just after its phases whatever their length.
// The streak manager must be created after PlaySetUp(), or the step's own set-up could play the
// effect first. The last test needs no streak manager: it sends hourglasses from a plate directly
// and counts the seconds that reach the clock.
class StartingBoosterTest : public BoardControllerTest {
 protected:
  // Two screws 0.6 either side of the plate's centre hold it still, so nothing on the board moves
  // while the effect is timed.
  game::StageLevelModel OnePlate() {
    game::StageLevelModel step;
    step.holeModels = {HoleAt(0, -0.6f, -2, true), HoleAt(1, 0.6f, -2, true), HoleAt(2, 3, 3, false)};
    step.ironModes = {PlateAt(0, 0, -2)};
    return step;
  }
  // Plays the step once the board's own set-up of it (which plays no effect without a streak manager) is over.
  void PlaySetUp(const game::StageLevelModel& step) {
    Play(step);
    app().step(2);
  }
};

TEST_F(StartingBoosterTest, TheStartingHourglassAddsTenSecondsOnceTheEffectHasPlayed) {
  PlaySetUp(OnePlate());
  auto& streak = ctx().CreateGameObject("WinStreakManager").AddComponent<game::WinStreakManager>();
  streak.starting_houseGlass = 1;
  const float clock = screen().currentDuration;
  board().winStreakIngame->CheckLightning();  // the first step's set-up
  EXPECT_TRUE(streak.playingStartingBooster) << "the board waits for the effect";
  // The arguments tell whether lightning and the hourglass were chosen; here it is the hourglass
  // alone. The extra 0.1 s steps past the end.
  app().advance(game::FXStartWinStreak::Duration(false, true) + 0.1);
  EXPECT_FALSE(streak.playingStartingBooster);
  EXPECT_EQ(streak.starting_houseGlass, 0) << "spent on the first step";
  // The running clock may have lost a little in the time after the effect, hence the half-second
  // tolerance.
  EXPECT_NEAR(screen().currentDuration, clock + game::WinStreakIngame::kHourGlassSeconds, 0.5f)
      << "the clock runs again after the effect";
}

TEST_F(StartingBoosterTest, TheEffectsEndRunsTheElementTutorialsFromLevelIndex21On) {
  game::StageLevelModel step = OnePlate();
  // The ice on hole 0 gives the ice tutorial something to explain.
  step.holeModels[0].hasIce = true;
  PlaySetUp(step);
  auto& streak = ctx().CreateGameObject("WinStreakManager").AddComponent<game::WinStreakManager>();
  auto& tutorials = ctx().CreateGameObject("ItemTutorialManager").AddComponent<game::ItemTutorialManager>();
  // The manager is made ready by hand; its fresh model has no tutorial marked, so a later Has(ice)
  // can only come from this effect's end.
  tutorials.itemTutorialModel.emplace();
  tutorials.listItemTutorialRemote = game::ListItemTutorialRemote{1, {}};
  tutorials.isInit = true;
  const auto ice = static_cast<std::int32_t>(game::LevelType::ItemIceZidud);
  // Level 20 has to go first: the pass at 21 marks the ice tutorial and opens the popup, which
  // would spoil the checks for a level that must show neither.
  for (const std::int32_t level : {20, 21}) {
    SCOPED_TRACE(level);
    data().level = level;
    // Each effect spends the hourglass, so every pass needs a new one.
    streak.starting_houseGlass = 1;
    board().winStreakIngame->CheckLightning();
    // This stops 0.1 s before the end, and the next advance of 0.2 s lands 0.1 s after it.
    app().advance(game::FXStartWinStreak::Duration(false, true) - 0.1);
    EXPECT_FALSE(tutorials.itemTutorialModel->Has(ice)) << "not while the effect plays";
    app().advance(0.2);
    EXPECT_EQ(tutorials.itemTutorialModel->Has(ice), level > 20) << "the ice tutorial starts as the effect ends";
    EXPECT_EQ(game::PopupTutorialItemUI::instance.exists(), level > 20);
  }
}

TEST_F(StartingBoosterTest, OnStepTwoTheLightningVariantShowsBothChosenIconsThenTheHourglassFliesToTheClock) {
  PlaySetUp(OnePlate());
  auto& streak = ctx().CreateGameObject("WinStreakManager").AddComponent<game::WinStreakManager>();
  streak.starting_lightning = 1;
  streak.starting_houseGlass = 1;
  // This flag selects the step-two variant of the effect.
  data().isNextLevel = true;
  const float budget = screen().sumTime;
  board().winStreakIngame->CheckLightning();
  game::FXStartWinStreak& fx = *board().winStreakIngame->fXStartWinStreak;
  using FX = game::FXStartWinStreak;
  EXPECT_TRUE(fx.icon_lightning->activeSelf());
  EXPECT_TRUE(fx.icon_hourGlass->activeSelf());
  EXPECT_TRUE(screen().isPause) << "the clock waits for the effect";
  EXPECT_TRUE(screen().isBlockPlay);
  // Icons alone come first, then the dimming; 0.05 s more makes sure the background has reached
  // its full dim.
  app().advance(FX::kIconsAlone + FX::kDimSeconds + 0.05);
  EXPECT_NEAR(fx.img_bg->color.a, FX::kDimAlpha, 0.01);
  EXPECT_EQ(screen().sumTime, budget) << "not before the hourglass reaches the clock";

  // The earlier advance already covered the two phases subtracted here plus 0.05 s, so the total
  // is the full duration plus that 0.05 s.
  app().advance(FX::Duration(true, true) - FX::kIconsAlone - FX::kDimSeconds);
  EXPECT_FALSE(streak.playingStartingBooster);
  EXPECT_FALSE(screen().isBlockPlay);
  EXPECT_FALSE(screen().isPause);
  EXPECT_EQ(screen().sumTime, budget + game::WinStreakIngame::kHourGlassSeconds);
  EXPECT_NEAR(fx.img_bg->color.a, 0, 0.01);
  EXPECT_TRUE(fx.hourGlassText_animator->IsInState(FX::kPlusState));
  const engine::Vec3 icon = fx.icon_hourGlass->transform().position();
  const engine::Vec3 clock = fx.trans_clock->position();
  EXPECT_NEAR(icon.x, clock.x, 0.5f);
  EXPECT_NEAR(icon.y, clock.y, 0.5f) << "the hourglass landed on the clock";
  // The landed icon stays on the clock for kHideAfter before it is hidden.
  app().advance(FX::kHideAfter + 0.1);
  EXPECT_FALSE(fx.icon_hourGlass->activeSelf());
}

TEST_F(StartingBoosterTest, EachHourglassPlateSendsOneSmallHourglassAndABusyPoolGivesNoTime) {
  PlaySetUp(OnePlate());
  screen().timePerLevel = 37;
  // The budget is rebuilt from timePerLevel, so it has to be read after this call.
  screen().SetupCountTime();
  const float budget = screen().sumTime;
  game::FXStartWinStreak& fx = *board().winStreakIngame->fXStartWinStreak;
  const int pool = static_cast<int>(fx.fxHourGlass.size());
  ASSERT_GT(pool, 0);
  // The bound is inclusive on purpose: with a pool of 3 this clicks four times in one frame, and
  // the fourth finds every view busy, so only three lots of seconds arrive.
  for (int i = 0; i <= pool; ++i) board().winStreakIngame->ClickHourGlass(plate(0));
  // All the hourglasses left in the same frame, so one grow and one flight bring every one of them
  // to the clock.
  app().advance(game::FXStartWinStreak::kSmallGrow + game::FXStartWinStreak::kFlight + 0.2);
  EXPECT_EQ(screen().sumTime, budget + pool * game::WinStreakIngame::kHourGlassSeconds) << "one more than the pool: no time";
  EXPECT_NEAR(screen().timePerLevel, 37 + pool * game::WinStreakIngame::kHourGlassSeconds, 1);
  EXPECT_TRUE(fx.hourGlassText_animator->IsInState(game::FXStartWinStreak::kPlusState)) << "the clock shows the added time";
  app().advance(game::FXStartWinStreak::kSmallStay + 0.1);
  for (const auto& view : fx.fxHourGlass) EXPECT_FALSE(view->activeSelf()) << "back in the pool";
}

}  // namespace
}  // namespace nembrix::testing
