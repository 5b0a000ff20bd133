// Lock doors toggle when a screw sharing their plate moves, break once their plate hangs on them
// alone, travel closed with their screw, and come back with the hole's undo.

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/elements/board_elements_fixture.h"
#include "tests/support/log_capture.h"

namespace nembrix::testing {
namespace {

// Plays one seven-hole board, moves screws by position and reads the door back from its hole:
// hasLockDoor tells whether there is one, lockDoorOn whether it is open. Positions drive the taps
// while indices drive the checks, so kA and kDoorHole name the same hole, as do kFree1 and
// kFree1Hole, and DoorStep has to keep that order. The door tests its plate a little after a move,
// so the tests let 0.4 s pass before they expect a break. The last two tests work on the hole's
// undo snapshot directly and follow it through debug lines.
constexpr engine::Vec2 kA{-1.5f, 0}, kB{0, 0}, kC{1.5f, 0}, kFree1{-3, 3}, kFree2{3, 3}, kD{-0.6f, -3};
constexpr std::size_t kDoorHole = 0, kFree1Hole = 3;

// Plate P held by A (with an open door), B and C; plate Q apart on D and E.
game::StageLevelModel DoorStep() {
  game::StageLevelModel step;
  game::HoleModel door = HoleAt(0, kA.x, kA.y, true);
  door.hasLockDoor = true;
  door.lockDoorOn = true;
  step.holeModels = {door,
                     HoleAt(1, kB.x, kB.y, true),
                     HoleAt(2, kC.x, kC.y, true),
                     HoleAt(3, kFree1.x, kFree1.y, false),
                     HoleAt(4, kFree2.x, kFree2.y, false),
                     HoleAt(5, kD.x, kD.y, true),
                     HoleAt(6, 0.6f, -3, true)};
  // Plate P spans x from -2 to 2 and so takes in A, B and C at -1.5, 0 and 1.5. Plate Q spans -1
  // to 1 at y -3, over the screws at -0.6 and 0.6. The free holes at y 3 lie under neither, so a
  // door carried there has no plate.
  step.ironModes = {PlateAt(0, 0, 0, 4, 1, 1), PlateAt(1, 0, -3, 2, 1, 2)};
  return step;
}

struct Move {
  engine::Vec2 from, to;
};

// The door is looked up in doorHole after the moves, which need not be the hole it started in. The
// open flag is compared only when a door is expected.
struct DoorCase {
  const char* name;
  std::vector<Move> moves;
  bool undoLast;
  std::size_t doorHole;
  bool hasDoor;
  bool open;
};

class LockDoorTest : public ElementsTest {};

// The undo's own diagnostics are debug lines.
struct DebugLines {
  // The destructor sets the level to Info whatever it was before, so this fits only tests that
  // start from Info. It must stay alive across the undo whose lines are wanted.
  DebugLines() { engine::log::SetMinimumLevel(engine::log::Level::Debug); }
  ~DebugLines() { engine::log::SetMinimumLevel(engine::log::Level::Info); }
};

TEST_F(LockDoorTest, Scenarios) {
  // In the break cases B's move first closes the door, then C's leaves the plate on A alone and
  // breaks it. Undoing only that last move puts C back, so the door returns closed, as it was
  // between the two moves.
  const DoorCase cases[] = {
      {"a screw sharing the plate moves: the door closes", {{kB, kFree1}}, false, kDoorHole, true, false},
      {"a screw on another plate moves: nothing", {{kD, kFree1}}, false, kDoorHole, true, true},
      {"the plate is left on the door's screw alone: it breaks", {{kB, kFree1}, {kC, kFree2}}, false, kDoorHole, false, false},
      {"the undo of a toggle shows the old state", {{kB, kFree1}}, true, kDoorHole, true, true},
      {"the undo of a break brings the door back", {{kB, kFree1}, {kC, kFree2}}, true, kDoorHole, true, false},
      {"its screw moved to a bare hole: the door breaks there", {{kA, kFree1}}, false, kFree1Hole, false, false},
  };
  for (const DoorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Play(DoorStep());
    for (const Move& m : c.moves) {
      MoveScrew(m.from, m.to);
      // Waiting after each move lets the toggle and the plate test finish before the next one
      // starts.
      app().advance(0.4);
    }
    if (c.undoLast) {
      Undo();
      app().advance(0.4);  // the restarted door takes its 0.2 s plate test
    }
    EXPECT_EQ(hole(c.doorHole).hasLockDoor, c.hasDoor);
    if (c.hasDoor) {
      EXPECT_EQ(hole(c.doorHole).lockDoorOn, c.open);
    }
  }
}

// The first checks run with no further waiting, while the carried door still exists: closed, it
// blocks both lifting and unscrewing. Once the plate test has broken it, the same screw lifts
// again.
TEST_F(LockDoorTest, AClosedDoorHoldsItsScrewAndAMovedDoorArrivesClosed) {
  Play(DoorStep());
  MoveScrew(kA, kFree1);
  EXPECT_TRUE(hole(kFree1Hole).hasLockDoor) << "the open door travels with its screw";
  EXPECT_FALSE(hole(kFree1Hole).lockDoorOn) << "and arrives closed";
  EXPECT_FALSE(hole(kDoorHole).hasLockDoor);
  EXPECT_FALSE(hole(kFree1Hole).zidud->CanPullUp());
  EXPECT_FALSE(hole(kFree1Hole).zidud->CanUnZidud());
  app().advance(0.4);
  EXPECT_FALSE(hole(kFree1Hole).hasLockDoor) << "no plate under it: broken";
  EXPECT_TRUE(hole(kFree1Hole).zidud->CanPullUp());
}

TEST_F(LockDoorTest, ABurntPlateLeavesItsDoorAloneAndTheDoorBreaks) {
  const struct {
    const char* name;
    std::size_t burnt;
    bool doorStays;
  } cases[] = {{"the door's own plate burns: no plate is left on its screw", 0, false},
               {"a plate apart burns: the door's plate still hangs on three", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Play(DoorStep());
    board().BurnLightning(plate(c.burnt));
    app().advance(3);
    EXPECT_EQ(hole(kDoorHole).hasLockDoor, c.doorStays);
  }
}

TEST_F(LockDoorTest, TheNewestSnapshotRewrittenAsTheHoleIsNowIsWhatUndoBrings) {
  Play(DoorStep());
  MoveScrew(kB, kFree1);
  app().advance(0.4);
  ASSERT_FALSE(hole(kDoorHole).lockDoorOn) << "the shared move closed the door";
  // Overwrites the snapshot taken by the move, which held the open door. Without this line the
  // same move and undo would bring back an open door, as in the toggle case of Scenarios.
  hole(kDoorHole).SetUndoState();
  LogCapture log;
  DebugLines debug;
  Undo();
  EXPECT_FALSE(hole(kDoorHole).lockDoorOn) << "the rewritten snapshot holds the closed door";
  EXPECT_TRUE(hole(kDoorHole).hasLockDoor);
  // This line appears only when the hole had a snapshot to restore; the next test expects it to be
  // missing.
  EXPECT_TRUE(log.Has({"Holeeeeee 2"})) << log.Text();
  EXPECT_TRUE(log.Has({"CheckLockDoor: False"})) << log.Text();
}

// No screw has moved, so the hole has nothing to restore and nothing to rewrite; both calls must
// leave the screw and the open door alone. The first debug line shows that the undo was entered,
// and the absence of the second that it stopped before restoring.
TEST_F(LockDoorTest, AHoleWithNoSnapshotUndoesNothing) {
  Play(DoorStep());
  LogCapture log;
  DebugLines debug;
  hole(kDoorHole).UnDo();
  hole(kDoorHole).SetUndoState();
  EXPECT_TRUE(hole(kDoorHole).hasZidud);
  EXPECT_TRUE(hole(kDoorHole).lockDoorOn);
  EXPECT_TRUE(log.Has({"Holeeeeee"})) << log.Text();
  EXPECT_FALSE(log.Has({"Holeeeeee 2"})) << log.Text();
}

}  // namespace
}  // namespace nembrix::testing
