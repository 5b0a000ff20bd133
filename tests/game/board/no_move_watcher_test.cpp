// The no-move watcher: a dead end held through ten confirmations is reported
// once; a free hole that can take a screw, even a locked one, is no dead end.

#include "game/analytics/firebase_manager.h"
#include "game/board/warning_no_move_control.h"
#include "platform/analytics/analytics.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {
namespace {

class NoMoveTest : public BoardControllerTest {
 protected:
  // A 2 x 1 plate pinned by two screws over a free hole that it has no hole for, and one more free hole.
  void PlayOver(game::HoleModel other) {
    game::StageLevelModel step;
    step.templateId = 1;
    step.holeModels = {HoleAt(1, -0.6f, 0, true), HoleAt(2, 0.6f, 0, true), HoleAt(3, 0, 0, false), other};
    step.ironModes = {PlateAt(7, 0, 0)};
    Play(step);
    ctx().CreateGameObject("FirebaseManager").AddComponent<game::FirebaseManager>();
  }
  std::size_t Reports() { return ctx().GetSubsystem<platform::Analytics>()->EventsNamed("play_no_hole").size(); }
  // Steps to this many seconds after the scene, and the watcher with it, started.
  void AdvanceTo(double seconds) { app().advance(seconds - ctx().time.time); }
  // Another free hole, also under the plate: every free hole is covered.
  static game::HoleModel Covered() { return HoleAt(4, 0.3f, 0.2f, false); }
};

TEST_F(NoMoveTest, ADeadEndIsReportedOnceAfterTenConfirmations) {
  PlayOver(Covered());
  AdvanceTo(10.8);
  EXPECT_EQ(Reports(), 0u) << "the first check comes 10 s after the watcher starts, then a second of confirmations";
  AdvanceTo(11.2);
  EXPECT_EQ(Reports(), 1u);
  AdvanceTo(25);
  EXPECT_EQ(Reports(), 1u) << "once per dead end";
}

TEST_F(NoMoveTest, BlockedPlayHoldsTheConfirmationsWhereTheyStood) {
  PlayOver(Covered());
  AdvanceTo(10.5);
  board().blockPlay = true;  // a popup that holds the board pauses the countdown, which would lift the block
  screen().PauseGame();
  AdvanceTo(13.5);
  EXPECT_EQ(Reports(), 0u);
  board().blockPlay = false;
  screen().ResumeGame();
  AdvanceTo(13.8);
  EXPECT_EQ(Reports(), 0u) << "half the confirmations are still to come";
  AdvanceTo(14.2);
  EXPECT_EQ(Reports(), 1u);
}

class HoleAway : public NoMoveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HoleAway, AFreeHoleAwayFromThePlatesCountsAsAvailableEvenWhenLocked) {
  game::HoleModel away = HoleAt(4, 2.2f, 3, false);
  away.hasLock = GetParam();
  PlayOver(away);
  AdvanceTo(14);
  EXPECT_EQ(Reports(), 0u);
}

INSTANTIATE_TEST_SUITE_P(OpenOrLocked, HoleAway, ::testing::Bool());

}  // namespace
}  // namespace nembrix::testing
