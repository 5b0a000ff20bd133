// Taps lift and drive screws on a built board in the Game scene.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/board/game_play.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "tests/game/level/board_fixture.h"

namespace {

using nembrix::testing::HoleAt;
using nembrix::testing::PlateAt;

// Each move the board announces adds one entry to each of the three vectors, so the same index in
// them describes the same move. The values are sampled inside the delegate call, which lets a test
// check the state at the moment of the notice and not only after the tap.
class MovesTest : public nembrix::testing::BoardTest {
 protected:
  // Only the list of moved screws is cleared here. The other two vectors go on growing if a test
  // plays several steps, so index them from 0 only in a test that plays once.
  void Play(const game::StageLevelModel& step) {
    moved.clear();
    WriteLevel("LevelData_0", TwoSteps(step));
    Start();
    ASSERT_TRUE(BuildReady(0));
    board().OnChanceZidudDelegate.Add([this](game::Zidud& z) {
      moved.push_back(&z);
      // What the elements see when they are told: the snapshot taken, the board not yet changed.
      snapshotsTaken.push_back(game::UndoManager::Ins->CurrentCoutMove());
      sourceStillHeld.push_back(z.hole && z.hole->hasZidud);
    });
  }
  // Takes world units, not screen pixels, and runs two frames so the board has answered before the
  // next check. The assertion leaves only this helper when it fails; the test itself goes on.
  void Tap(float x, float y) {
    ASSERT_TRUE(ctx().GetSubsystem<engine::Input>()->InjectTapWorld({x, y}));
    app().step(2);
  }
  game::GamePlay& board() { return *game::GamePlay::instance; }

  std::vector<game::Zidud*> moved;
  std::vector<int> snapshotsTaken;
  std::vector<bool> sourceStillHeld;
};

// A screw at (-3, 3), an empty hole at (3, 3), and a plate held still far below them.
game::StageLevelModel OneFreeHole() {
  game::StageLevelModel step;
  // Ids and list positions agree here, so hole(0) is the source and hole(1) the target. The screws
  // of holes 2 and 3, 0.6 either side of the plate's centre, keep it still while the others move.
  step.holeModels = {HoleAt(0, -3, 3, true), HoleAt(1, 3, 3, false), HoleAt(2, -0.6f, -2, true), HoleAt(3, 0.6f, -2, true)};
  step.ironModes = {PlateAt(0, 0, -2)};
  return step;
}

TEST_F(MovesTest, LiftAndDriveMovesTheScrewToTheFreeHoleAsOneMove) {
  Play(OneFreeHole());
  // The pointer is taken before the taps because the drive leaves the selection on another screw
  // object, the one that belongs to the target hole.
  game::Zidud* mover = hole(0).zidud.get();
  Tap(-3, 3);
  EXPECT_TRUE(board().isClick);
  EXPECT_EQ(board().currentZidud.get(), mover);
  EXPECT_TRUE(moved.empty()) << "a lift is not a move";
  Tap(3, 3);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0], mover);
  EXPECT_EQ(snapshotsTaken[0], 1) << "raised after the undo snapshot";
  EXPECT_TRUE(sourceStillHeld[0]) << "raised before the board changes";
  EXPECT_FALSE(hole(0).hasZidud);
  // A hole's collider follows its content: a trigger while the hole is empty, solid once it holds
  // a screw.
  EXPECT_TRUE(hole(0).collider->isTrigger());
  // No screw object travels between holes. The source's screw is switched off and the target
  // hole's own screw is switched on in its place.
  EXPECT_FALSE(mover->gameObject().activeSelf());
  EXPECT_TRUE(hole(1).hasZidud);
  EXPECT_FALSE(hole(1).collider->isTrigger());
  EXPECT_TRUE(hole(1).zidud->gameObject().activeSelf());
  EXPECT_EQ(board().currentZidud.get(), hole(1).zidud.get());
  EXPECT_FALSE(board().isClick);
  EXPECT_EQ(board().countMove, 1);
  EXPECT_EQ(manager().timeHit, 2) << "the lift and the drive are each a hit";
}

TEST_F(MovesTest, AFirstTapIsAnsweredByOnePhysicsQuery) {
  Play(OneFreeHole());
  auto& physics = *ctx().GetSubsystem<engine::Physics2D>();
  // What the board queries with no tap, over the frames a tap takes.
  const std::uint64_t before = physics.queryCount();
  app().step(2);
  // The board also queries in frames without a tap, so that share is measured over the same two
  // frames and taken off. With 4 idle queries, a tap may bring the count to 5 and no further.
  const std::uint64_t idle = physics.queryCount() - before;
  // The tap on bare board lifts nothing, so the tap on the screw that follows is still a first
  // tap.
  for (const engine::Vec2 point : {engine::Vec2{0, 5.5f}, engine::Vec2{-3, 3}}) {  // bare board, then a screw
    SCOPED_TRACE(point.x);
    const std::uint64_t start = physics.queryCount();
    Tap(point.x, point.y);
    EXPECT_EQ(physics.queryCount() - start, idle + 1);
  }
  EXPECT_TRUE(board().isClick) << "the tap on the screw lifted it";
}

TEST_F(MovesTest, TappingTheLiftedScrewAgainDropsItBackWithoutAMove) {
  Play(OneFreeHole());
  Tap(-3, 3);
  Tap(-3, 3);
  EXPECT_FALSE(board().isClick);
  // Putting a screw back empties the selection, while a finished drive keeps it on the driven
  // screw. Whether a screw is lifted is told by isClick, not by the selection.
  EXPECT_FALSE(board().currentZidud.exists());
  EXPECT_TRUE(hole(0).hasZidud);
  EXPECT_FALSE(hole(1).hasZidud);
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(board().countMove, 0);
  EXPECT_EQ(manager().timeHit, 1) << "only the lift is a hit";
}

TEST_F(MovesTest, TappingAnotherScrewSwitchesTheSelectionWithoutAMove) {
  Play(OneFreeHole());
  Tap(-3, 3);
  // This is the spot of hole 2, which is filled, so the tap cannot be a drive and picks up that
  // hole's screw instead.
  Tap(-0.6f, -2);
  EXPECT_TRUE(board().isClick);
  EXPECT_EQ(board().currentZidud.get(), hole(2).zidud.get());
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(board().countMove, 0);
}

// Plates crossing at the hole at (0, 0), each held still by two more screws
// along its axis. A plate "without a hole there" is an overlay that does not
// pin at that hole.
struct CoverCase {
  const char* name;
  std::vector<bool> hasHoleThere;
  bool driven;
};

TEST_F(MovesTest, ADriveUnderPlatesNeedsAHoleInEveryCoveringPlateAndPinsThemAll) {
  const CoverCase cases[] = {
      {"one plate without a hole there", {false}, false},
      {"two plates with holes there", {true, true}, true},
      {"one with and one without", {true, false}, false},
      {"three plates with holes there", {true, true, true}, true},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    game::StageLevelModel step;
    step.holeModels = {HoleAt(0, 3, 3, true), HoleAt(1, 0, 0, true), HoleAt(2, -3, 3, false)};
    for (std::size_t i = 0; i < c.hasHoleThere.size(); ++i) {
      const int id = static_cast<int>(i);
      // The same angle as the plate's rotation, in radians for the sine and cosine. Plate 1 is
      // turned by 60 degrees, so its two extra screws sit at about (0.75, 1.3) and (-0.75, -1.3),
      // on its long axis.
      const float a = static_cast<float>(i) * 3.14159265f / 3;
      game::IronMode plate = PlateAt(id, 0, 0, 4, 1, id + 1);
      plate.transModel.rotation.z = static_cast<float>(i) * 60;
      step.ironModes.push_back(plate);
      // The ids run from 10 in pairs, 14 and 15 for plate 2, which keeps them clear of the three
      // holes above. Two screws per plate hold it still even with the shared centre hole empty.
      for (float along : {-1.5f, 1.5f})
        step.holeModels.push_back(HoleAt(10 + 2 * id + (along > 0), along * std::cos(a), along * std::sin(a), true));
      if (!c.hasHoleThere[i]) {
        game::IronOverlayModel overlay;
        overlay.ironId = id;
        // Names the centre hole by its id, 1, as one this plate lies over without being pinned
        // there.
        overlay.holeId = {1};
        step.ironOverlayModels.push_back(overlay);
      }
    }
    Play(step);
    // Empty the covered hole first: an overlay plate keeps its screw from being lifted.
    game::Zidud& covered = *hole(1).zidud;
    // Emptying the hole through these calls rather than by taps leaves the move count and the
    // recorded moves at zero, so the checks below see only the drive.
    board().RemoveZidudFromIron(covered);
    board().DeleteZidud(covered);
    ASSERT_FALSE(hole(1).hasZidud);
    Tap(3, 3);
    Tap(0, 0);
    EXPECT_EQ(hole(1).hasZidud, c.driven);
    // The screw must be in exactly one of the two holes: a refused drive leaves it in the source.
    EXPECT_EQ(hole(0).hasZidud, !c.driven);
    EXPECT_EQ(board().countMove, c.driven ? 1 : 0);
    EXPECT_EQ(moved.size(), c.driven ? 1u : 0u);
    app().step(10);
    for (std::size_t i = 0; i < c.hasHoleThere.size(); ++i) {
      // The link may be null where the plate has none for this hole, so it is tested before it is
      // read. In the mixed case even the plate that does have a hole there must stay unpinned.
      const game::Zidud_Hole* there = plate(i).GetZidud_Hole(hole(1));
      EXPECT_EQ(there && there->hasZidud, c.driven) << "plate " << i;
      EXPECT_FALSE(plate(i).GetZidud_Hole(hole(0))) << "the source hole never pinned plate " << i;
    }
    if (c.driven) {
      EXPECT_FALSE(hole(1).collider->isTrigger());
    }
  }
}

}  // namespace
