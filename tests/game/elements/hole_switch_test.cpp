// A hole switch flips 0.3 s after each move and each undo, and shuts its hole both ways while closed.

#include <gtest/gtest.h>

#include <functional>

#include "tests/game/elements/board_elements_fixture.h"

namespace nembrix::testing {
namespace {

// The same points place the holes and serve as tap targets, so the two cannot drift apart.
constexpr engine::Vec2 kScrew{-3, 3}, kSwitch{3, 3}, kFree{0, 3};

// The screw to move is in hole 0, the switch is hole 1 and the free hole is 2. The plate is pinned
// well below them, so moving that screw never releases it.
game::StageLevelModel SwitchStep(bool startsOpen) {
  game::StageLevelModel step;
  game::HoleModel withSwitch = HoleAt(1, kSwitch.x, kSwitch.y, false);
  withSwitch.hasLockHoleOnOff = true;
  withSwitch.lockHoleOn = startsOpen;
  step.holeModels = {HoleAt(0, kScrew.x, kScrew.y, true), withSwitch, HoleAt(2, kFree.x, kFree.y, false),
                     HoleAt(3, -0.6f, -2, true), HoleAt(4, 0.6f, -2, true)};
  step.ironModes = {PlateAt(0, 0, -2)};
  return step;
}

class HoleSwitchTest : public ElementsTest {};

TEST_F(HoleSwitchTest, AClosedSwitchRefusesADriveUntilTheNextMoveOpensIt) {
  Play(SwitchStep(false));
  // The refused drive is not a move: the switch is still closed after the next real move, until
  // its delay has passed.
  MoveScrew(kScrew, kSwitch);
  EXPECT_FALSE(hole(1).hasZidud) << "the lifted screw dropped back";
  EXPECT_TRUE(hole(0).hasZidud);
  EXPECT_FALSE(board().isClick);

  MoveScrew(kScrew, kFree);
  app().advance(0.25);
  EXPECT_FALSE(hole(1).lockHoleOn) << "a tap within 0.3 s of the move still sees the old state";
  app().advance(0.1);
  EXPECT_TRUE(hole(1).lockHoleOn);
  MoveScrew(kFree, kSwitch);
  EXPECT_TRUE(hole(1).hasZidud) << "the open switch takes the screw";
  app().advance(0.35);
  EXPECT_FALSE(hole(1).lockHoleOn) << "closed again by that move";
  EXPECT_FALSE(hole(1).zidud->CanPullUp()) << "a closed switch holds its screw";
  EXPECT_FALSE(hole(1).zidud->CanUnZidud());
}

TEST_F(HoleSwitchTest, MovesAndUndosFlipItButTheSnapshotBeforeAnExplosionDoesNot) {
  Play(SwitchStep(true));
  struct Step {
    const char* what;
    std::function<void(HoleSwitchTest&)> act;
    bool openAfter;
  };
  // The steps run on one board and build on each other: open, closed by the move, opened by its
  // undo, left open by the snapshot, closed by the last undo. The snapshot does not flip the
  // switch, yet undoing it does.
  const Step steps[] = {
      {"a move", [](HoleSwitchTest& t) { t.MoveScrew(kScrew, kFree); }, false},
      {"its undo", [](HoleSwitchTest& t) { t.Undo(); }, true},
      {"the snapshot before an explosion", [](HoleSwitchTest&) { game::UndoManager::Ins->SaveBeforeBoomExplosion(); }, true},
      {"the revive's undo", [](HoleSwitchTest& t) { t.Undo(); }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(*this);
    app().advance(0.35);
    EXPECT_EQ(hole(1).lockHoleOn, s.openAfter);
  }
}

TEST_F(HoleSwitchTest, SwitchedOffRemotelyTheHoleIsPlain) {
  WriteLevel("LevelData_0", TwoSteps(SwitchStep(false)));
  Start();
  ASSERT_TRUE(BuildReady(0));  // no element switches: the hole switch counts as off
  EXPECT_FALSE(hole(1).hasLockHoleOnOff);
  // The wait is longer than the 0.3 s flip delay, so a pending flip would have happened before the
  // screw is driven.
  app().advance(0.5);
  MoveScrew(kScrew, kSwitch);
  EXPECT_TRUE(hole(1).hasZidud);
}

}  // namespace
}  // namespace nembrix::testing
