// The undo history on a built board in the Game scene, driven by taps:
// plates, holes and the fall zone's counters come back; five undos a step;
// the undo and hammer buttons; the win waits for an unblocked level screen.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/button.h"
#include "game/board/game_play.h"
#include "game/board/range_check_iron.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "game/core/game_config.h"
#include "game/progression/master_pass_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"
#include "tests/game/level/board_fixture.h"

namespace {

using engine::RigidbodyType2D;
using nembrix::testing::HoleAt;
using nembrix::testing::PlateAt;
using nembrix::testing::StepUntil;

// Plate A at (-3, 2) on holes 0 and 1, plate B at (3, 2) on holes 2 and 3;
// free holes 4 to 6 above them; a screw in hole 7 that holds no plate.
game::StageLevelModel TwoPlates() {
  game::StageLevelModel step;
  // Moving the screw of hole 7 changes no plate, so tests use it to lengthen the history without
  // dropping anything.
  step.holeModels = {HoleAt(0, -3.6f, 2, true), HoleAt(1, -2.4f, 2, true), HoleAt(2, 2.4f, 2, true),
                     HoleAt(3, 3.6f, 2, true),  HoleAt(4, -3, 5, false),   HoleAt(5, 0, 5, false),
                     HoleAt(6, 3, 5, false),    HoleAt(7, 0, -3, true)};
  step.ironModes = {PlateAt(0, -3, 2), PlateAt(1, 3, 2)};
  return step;
}

// Builds a step in the Game scene and plays it by world taps, so that moves enter the undo history
// the way a player's do. The hole and plate helpers then compare the restored state, while the
// counters are read from the fall zone, the level manager and the pass. The buttons are bare
// objects handed to the history and the board, which switch them on and off.
class UndoTest : public nembrix::testing::BoardTest {
 protected:
  // The level must be written before Start(), and the buttons must be wired before the build, so
  // that the fresh step already sets their state.
  void Play(const game::StageLevelModel& step) {
    WriteLevel("LevelData_0", TwoSteps(step));
    Start();
    pass = &ctx().CreateGameObject("Pass").AddComponent<game::MasterPassManager>();
    undoButton = &ctx().CreateGameObject("BtnUndo").AddComponent<engine::Button>();
    cantUndo = &ctx().CreateGameObject("CantUndo");
    hammerButton = &ctx().CreateGameObject("BtnHammer").AddComponent<engine::Button>();
    cantHammer = &ctx().CreateGameObject("CantHammer");
    history().BtnUndo = undoButton;
    history().obj_cantUndo = cantUndo;
    history().btnHammer = board().buttonHammer = hammerButton;
    history().obj_cantHammer = board().obj_cantHammer = cantHammer;
    ASSERT_TRUE(BuildReady(0));
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The two frames let the
  // game handle the tap.
  void Tap(engine::Vec2 at) {
    ASSERT_TRUE(ctx().GetSubsystem<engine::Input>()->InjectTapWorld(at));
    app().step(2);
  }
  /// Lifts the screw of hole `from` and drives it into hole `to`.
  void Move(std::size_t from, std::size_t to) {
    // A move takes four frames, two for each tap, which is short enough for tests to act within
    // the 0.1 s unpin delay.
    Tap(hole(from).transform().position().xy());
    Tap(hole(to).transform().position().xy());
    ASSERT_TRUE(hole(to).hasZidud) << "moved " << from << " to " << to;
  }
  // The hole's flag, its collider and the screw's object must agree: a filled hole is solid and
  // shows its screw, an empty one is a trigger and hides it.
  void ExpectHolds(std::size_t i, bool screw) {
    SCOPED_TRACE("hole " + std::to_string(i));
    EXPECT_EQ(hole(i).hasZidud, screw);
    EXPECT_EQ(hole(i).collider->isTrigger(), !screw);
    EXPECT_EQ(hole(i).zidud->gameObject().activeSelf(), screw);
  }
  // False covers two cases: the plate has no link to the hole at all, or it has one whose screw is
  // out.
  bool Pinned(std::size_t plateIndex, std::size_t holeIndex) {
    const game::Zidud_Hole* link = plate(plateIndex).GetZidud_Hole(hole(holeIndex));
    return link && link->hasZidud;
  }
  // The plate's isTrigger flag means the fall zone has counted it, not merely that it has come
  // loose.
  void WaitUntilFallen(std::size_t i) {
    ASSERT_TRUE(StepUntil(app(), [this, i] { return plate(i).isTrigger; }));
  }

  game::UndoManager& history() { return *game::UndoManager::Ins; }
  game::RangeCheckIron& zone() { return *game::RangeCheckIron::Instance(); }
  game::GamePlay& board() { return *game::GamePlay::instance; }
  game::FormGame& screen() { return *game::UIManager::instance->formGame; }

  // Filled in by Play() and null until then; the objects belong to the context.
  game::MasterPassManager* pass = nullptr;
  engine::Button* undoButton = nullptr;
  engine::GameObject* cantUndo = nullptr;
  engine::Button* hammerButton = nullptr;
  engine::GameObject* cantHammer = nullptr;
};

TEST_F(UndoTest, UndoPutsTheScrewBackAndTheSwingingPlateBackAtRestOnBothScrews) {
  Play(TwoPlates());
  Move(2, 6);
  app().step(40);
  // Makes sure the plate has really left its place, or the undo would have no pose to restore.
  ASSERT_GT(std::abs(plate(1).transform().rotation()), 10.f) << "B swings on hole 3";
  history().Undo();
  EXPECT_EQ(history().CurrentCoutMove(), 0);
  ExpectHolds(2, true);
  ExpectHolds(6, false);
  EXPECT_TRUE(Pinned(1, 2));
  EXPECT_TRUE(Pinned(1, 3));
  EXPECT_FALSE(plate(1).GetZidud_Hole(hole(6))) << "the links are the recorded ones";
  // The pose is checked after 30 more frames, so a plate that was put back but left loose would
  // have moved by then.
  app().step(30);
  game::Iron& b = plate(1);
  EXPECT_EQ(b.rb->bodyType(), RigidbodyType2D::Static);
  EXPECT_NEAR(b.transform().position().x, 3, 1e-3);
  EXPECT_NEAR(b.transform().position().y, 2, 1e-3);
  EXPECT_NEAR(b.transform().rotation(), 0, 1e-2);
}

TEST_F(UndoTest, UndoingTheMoveThatDroppedAPlateBringsItBackAndTakesBackItsCountAndWood) {
  Play(TwoPlates());
  int claims = 0;
  // Sums what the zone announces, so that a claim fired by an undo would show in the total.
  zone().OnIronDropClaim.Add([&claims](int n) { claims += n; });
  // The first move leaves A hanging on hole 1 and the second drops it, so the two undos below pass
  // through the same states backwards.
  Move(0, 4);
  Move(1, 5);
  WaitUntilFallen(0);
  EXPECT_EQ(zone().numberIron, 1);
  EXPECT_EQ(manager().objectLeft, 1);
  EXPECT_EQ(pass->woodClaimForPass, 1);
  EXPECT_EQ(claims, 1);

  // The counters are read before any frame runs, so the undo itself must take them back.
  history().Undo();
  EXPECT_EQ(zone().numberIron, 0);
  EXPECT_EQ(manager().objectLeft, 2);
  EXPECT_EQ(pass->woodClaimForPass, 0);
  EXPECT_FALSE(plate(0).isTrigger);
  EXPECT_TRUE(Pinned(0, 1)) << "A hangs on hole 1 again";
  ExpectHolds(1, true);
  ExpectHolds(5, false);
  app().step(60);
  EXPECT_FALSE(plate(0).isTrigger);
  EXPECT_GT(plate(0).transform().position().y, 0) << "it hangs, it does not fall";
  EXPECT_EQ(zone().numberIron, 0);

  // A has been swinging for 60 frames; this undo must return it to the rest pose from before the
  // first move, not to where it hangs now.
  history().Undo();
  app().step(2);
  EXPECT_TRUE(Pinned(0, 0));
  EXPECT_TRUE(Pinned(0, 1));
  EXPECT_EQ(plate(0).rb->bodyType(), RigidbodyType2D::Static);
  EXPECT_NEAR(plate(0).transform().position().x, -3, 1e-3);
  EXPECT_NEAR(plate(0).transform().position().y, 2, 1e-3);
  EXPECT_EQ(claims, 1) << "undo claims nothing";
}

TEST_F(UndoTest, APlateThatFellBeforeTheUndoneMoveStaysFallenAndIsNotCountedAgain) {
  Play(TwoPlates());
  Move(0, 4);
  Move(1, 5);
  WaitUntilFallen(0);
  Move(7, 6);
  // Only the third move is taken back. A fell during the second, so its count of 1 has to survive.
  history().Undo();
  EXPECT_TRUE(plate(0).isTrigger);
  app().step(30);
  EXPECT_EQ(zone().numberIron, 1);
  EXPECT_EQ(manager().objectLeft, 1);
  EXPECT_EQ(pass->woodClaimForPass, 1);
}

TEST_F(UndoTest, MovesMadeAfterAnUndoKeepNoCountOfTheUndoneFall) {
  Play(TwoPlates());
  Move(0, 4);
  Move(1, 5);
  WaitUntilFallen(0);
  history().Undo();
  // The undo left the count at 1, so this move takes the number of the one that dropped A. A fall
  // still kept under that number could return when move 3 is undone.
  Move(7, 6);  // move 2 again, dropping nothing
  Move(6, 7);
  history().Undo();
  EXPECT_EQ(history().CurrentCoutMove(), 2);
  EXPECT_FALSE(plate(0).isTrigger);
  EXPECT_EQ(zone().numberIron, 0);
  EXPECT_EQ(manager().objectLeft, 2);
  EXPECT_EQ(pass->woodClaimForPass, 0);
}

TEST_F(UndoTest, ACountedPlateRaisesTheBracketCountAndShowsTheWoodEffectATenthOfASecondLaterClamped) {
  Play(TwoPlates());
  auto& config = ctx().CreateGameObject("GameConfig").AddComponent<game::GameConfig>();
  // Both the event switch and the plate's own mark are set for the bracket count.
  config.isBracketEvent = true;
  plate(0).isEventBracket = true;
  Move(0, 4);
  Move(1, 5);
  WaitUntilFallen(0);
  EXPECT_EQ(config.eventBracketCount, 1);
  // The effect follows the plate's x when it shows.
  const engine::Vec3 at = plate(0).transform().position();
  // At x -8 the plate is beyond the left limit, so the effect must show at the clamped -3.5.
  plate(0).transform().SetPosition({-8, at.y, 0});
  // Finds the wood effects on show; a unit back in its pool no longer turns up here, which the
  // last check relies on.
  auto effects = [this] {
    std::vector<game::GameUnit*> shown;
    for (game::GameUnit* unit : ctx().FindObjectsOfType<game::GameUnit>())
      if (unit->poolType == game::PoolType::WoodDrop) shown.push_back(unit);
    return shown;
  };
  EXPECT_TRUE(effects().empty());
  // Just past the 0.1 s delay, so the effect has only now appeared.
  app().advance(0.12);
  const auto shown = effects();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FLOAT_EQ(shown[0]->transform().position().x, -3.5f);
  EXPECT_FLOAT_EQ(shown[0]->transform().position().y, -6.5f);
  app().advance(1);
  EXPECT_TRUE(effects().empty()) << "returned to its pool a second later";
}

// A drive under a plate unpins the screw's old place 0.1 s later; an undo in
// that window must get the plate back on its old screws for good.
TEST_F(UndoTest, AnUndoBeforeADriveUnderAPlateHasUnpinnedRestoresThePinsForGood) {
  game::StageLevelModel step;
  // The plate is 4 wide and lies over holes 0, 1 and 2, so emptying the middle one leaves it
  // pinned at both ends.
  step.holeModels = {HoleAt(0, -1.5f, 0, true), HoleAt(1, 0, 0, true), HoleAt(2, 1.5f, 0, true), HoleAt(3, 3, 3, false)};
  step.ironModes = {PlateAt(0, 0, 0, 4, 1)};
  Play(step);
  Move(1, 3);  // hole 1 is free under the plate now
  Move(0, 1);
  ASSERT_TRUE(Pinned(0, 0)) << "still inside the 0.1 s window";
  history().Undo();
  // Run right after the undo and again after 30 frames, because an unpin still pending from the
  // undone move would show only in the second run.
  auto expectBefore = [this] {
    ExpectHolds(0, true);
    ExpectHolds(1, false);
    EXPECT_TRUE(Pinned(0, 0));
    EXPECT_FALSE(Pinned(0, 1));
    EXPECT_TRUE(Pinned(0, 2));
    EXPECT_NEAR(plate(0).transform().position().y, 0, 1e-3);
    EXPECT_NEAR(plate(0).transform().rotation(), 0, 1e-2);
  };
  expectBefore();
  app().step(30);
  expectBefore();
  EXPECT_EQ(plate(0).rb->bodyType(), RigidbodyType2D::Static);
}

TEST_F(UndoTest, AMoveWithinTheUnpinDelayOfTheLastKeepsItsOwnPin) {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(0, -1.5f, 0, true), HoleAt(1, 0, 0, true), HoleAt(2, 1.5f, 0, true), HoleAt(3, 3, 3, false)};
  step.ironModes = {PlateAt(0, 0, 0, 4, 1)};
  Play(step);
  Move(1, 3);
  Move(0, 1);  // hole 0's screw object unpins 0.1 s from now...
  Move(3, 0);  // ...and is driven in again before that
  // Longer than the unpin delay, so the pending unpin of hole 0 has had its chance to remove the
  // new pin.
  app().step(30);
  EXPECT_TRUE(Pinned(0, 0));
  EXPECT_TRUE(Pinned(0, 1));
  EXPECT_TRUE(Pinned(0, 2));
  // Takes the screw from hole 0 back to hole 3; holes 1 and 2 still pin the plate, which keeps it
  // static.
  history().Undo();
  app().step(30);
  EXPECT_FALSE(Pinned(0, 0));
  EXPECT_TRUE(Pinned(0, 1));
  EXPECT_TRUE(Pinned(0, 2));
  EXPECT_EQ(plate(0).rb->bodyType(), RigidbodyType2D::Static);
}

TEST_F(UndoTest, FiveUndosAStepTheSixthIsRefusedAndTheNextStepAllowsFiveAgain) {
  Play(TwoPlates());
  for (int stepRun = 0; stepRun < 2; ++stepRun) {
    SCOPED_TRACE("step " + std::to_string(stepRun + 1));
    EXPECT_EQ(history().CurrentNumberUndo(), 0);
    // Even turns go from 7 to 5 and odd ones back, so after six moves the screw is in 7. Five
    // undos leave only the first move standing, with the screw in 5.
    for (int i = 0; i < 6; ++i) i % 2 == 0 ? Move(7, 5) : Move(5, 7);
    ASSERT_EQ(history().CurrentCoutMove(), 6);
    for (int i = 0; i < 5; ++i) history().Undo();
    EXPECT_EQ(history().CurrentCoutMove(), 1);
    ExpectHolds(5, true);
    EXPECT_FALSE(history().CheckCanUndo());
    EXPECT_FALSE(undoButton->interactable) << "moves remain but the undos are used up";
    history().Undo();
    EXPECT_EQ(history().CurrentCoutMove(), 1);
    ExpectHolds(5, true);
    ExpectHolds(7, false);
    // Clears the board and builds the same step again; the top of the loop then expects the undo
    // counter at 0.
    builder().DespamAllItem();
    ASSERT_TRUE(BuildReady(0));
  }
}

TEST_F(UndoTest, TheUndoButtonFollowsTheHistoryAndComesBackOnceBlockedPlayEnds) {
  Play(TwoPlates());
  EXPECT_FALSE(undoButton->interactable) << "a fresh step has nothing to undo";
  EXPECT_TRUE(cantUndo->activeSelf());
  Move(7, 5);
  EXPECT_TRUE(undoButton->interactable);
  EXPECT_FALSE(cantUndo->activeSelf());

  board().blockPlay = true;
  // With play blocked the button goes off although a move could be undone, and the history keeps
  // re-checking by itself: nothing calls this again before the button returns.
  history().CheckEnableButton();
  EXPECT_FALSE(undoButton->interactable);
  EXPECT_TRUE(cantUndo->activeSelf());
  app().step(20);
  EXPECT_FALSE(undoButton->interactable) << "the re-check waits while play is blocked";
  board().blockPlay = false;
  app().step(4);
  EXPECT_TRUE(undoButton->interactable);
  EXPECT_FALSE(cantUndo->activeSelf());

  history().Undo();
  EXPECT_FALSE(undoButton->interactable) << "the only move is undone";
  EXPECT_TRUE(cantUndo->activeSelf());
}

TEST_F(UndoTest, MovesAndUndosAreToldWithTheMoveCountAndTheirSign) {
  Play(TwoPlates());
  EXPECT_FALSE(history().OnMoveItem.Empty()) << "a do-nothing handler is always there";
  std::vector<std::pair<int, int>> told;
  history().OnMoveItem.Add([&told](int move, int sign) { told.emplace_back(move, sign); });
  Tap(hole(7).transform().position().xy());
  Tap(hole(7).transform().position().xy());
  EXPECT_TRUE(told.empty()) << "a lift dropped back is no move";
  Move(7, 5);
  Move(5, 6);
  history().Undo();
  history().Undo();
  // One undo more than there were moves; it must report nothing.
  history().Undo();
  // The sign is -1 for a move and 1 for an undo, and the number is the count afterwards: two moves
  // give 1 and 2, the undos 1 and 0.
  const std::vector<std::pair<int, int>> expected = {{1, -1}, {2, -1}, {1, 1}, {0, 1}};
  EXPECT_EQ(told, expected);
}

TEST_F(UndoTest, TheHammerButtonIsOnWhileSomePlateSwingsOrFallsUncounted) {
  Play(TwoPlates());
  app().step(5);
  EXPECT_FALSE(hammerButton->interactable) << "every plate is held still";
  EXPECT_TRUE(cantHammer->activeSelf());
  Move(0, 4);
  // Nothing asks for a refresh here; the button must follow the plates as frames pass.
  app().step(2);
  EXPECT_TRUE(hammerButton->interactable) << "A swings";
  EXPECT_FALSE(cantHammer->activeSelf());
  Move(1, 5);
  app().step(5);
  // Guards the next check: once A is counted, the button could no longer be on because of a
  // falling plate.
  ASSERT_FALSE(plate(0).isTrigger);
  EXPECT_TRUE(hammerButton->interactable) << "A falls, not counted yet";
  WaitUntilFallen(0);
  app().step();
  EXPECT_FALSE(hammerButton->interactable) << "A is counted, B is held still";
  EXPECT_TRUE(cantHammer->activeSelf());
}

TEST_F(UndoTest, TheWinWaitsWhileTheLevelScreenBlocksPlayAndBlocksItWhenDeclared) {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(0, 0, 2, true), HoleAt(1, 3, 5, false)};
  step.ironModes = {PlateAt(0, 0, 2)};
  Play(step);
  // This takes the only screw from the only plate, so its fall wins the step.
  Move(0, 1);
  screen().isBlockPlay = true;  // a popup opened while the plate falls, the countdown paused
  screen().PauseGame();
  WaitUntilFallen(0);
  app().step(30);
  // isWin marks a win that is due but not declared, and it must outlast the 30 blocked frames.
  EXPECT_TRUE(zone().isWin);
  EXPECT_FALSE(zone().isEndGame());
  screen().isBlockPlay = false;
  screen().ResumeGame();
  // One unblocked frame is enough to declare the win: the waiting mark clears, the game ends and
  // the screen is blocked again by the win itself.
  app().step();
  EXPECT_FALSE(zone().isWin);
  EXPECT_TRUE(zone().isEndGame());
  EXPECT_TRUE(screen().isBlockPlay);
}

}  // namespace
