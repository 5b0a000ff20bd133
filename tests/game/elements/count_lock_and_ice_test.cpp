// Plate-count locks and ice screws on a built board: what opens them, what the
// unscrew booster does to them, and that undo gives back no count and no crack.

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/board/ice_zidud.h"
#include "game/board/range_check_iron.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud_lock_iron_drop.h"
#include "tests/game/elements/element_board_fixture.h"

namespace {

using nembrix::testing::BarAt;
using nembrix::testing::HoleAt;

// A hole with its screw in place, locked until `plates` plates have been collected.
game::HoleModel CountLockHole(int id, float x, float y, int plates) {
  game::HoleModel h = HoleAt(id, x, y, true);
  h.hasLockNumbZidud = true;
  h.numbLockIron = plates;
  return h;
}

class CountLockTest : public nembrix::testing::ElementBoardTest {
 protected:
  // Two count locks (holes 0 and 1) on their own bars, and free holes 4 and 5.
  void PlayTwoLocks(int first, int second) {
    game::StageLevelModel step;
    step.holeModels = {CountLockHole(0, -1.8f, 2.5f, first), CountLockHole(1, 1.0f, 2.5f, second),
                       HoleAt(2, -1.0f, 2.5f, true), HoleAt(3, 1.8f, 2.5f, true), HoleAt(4, -1.2f, 4, false),
                       HoleAt(5, 1.2f, 4, false)};
    // Each bar sits midway between its two screws: bar 0 at x = -1.4 between holes 0 (-1.8) and 2
    // (-1.0), bar 1 at 1.4 between holes 1 (1.0) and 3 (1.8).
    step.ironModes = {BarAt(0, -1.4f, 2.5f, 1), BarAt(1, 1.4f, 2.5f, 2)};
    Play(step);
    app().step(3);  // the locks listen two frame ends after their set-up
  }
  // The reference cast throws std::bad_cast if the hole's screw is of another kind, so a wrong
  // index or a wrongly built board fails at once.
  game::ZidudLockIronDrop& LockAt(std::size_t i) { return dynamic_cast<game::ZidudLockIronDrop&>(*hole(i).zidud); }
  // Raises the collected-plate event directly, once per plate, so no bar has to fall. Both locks
  // hear every plate.
  void Collect(int plates) {
    for (int k = 0; k < plates; ++k) game::RangeCheckIron::Instance()->OnIronDropClaim.Invoke(1);
  }
};

TEST_F(CountLockTest, ALockOpensAfterAnyThreeCollectedPlates) {
  PlayTwoLocks(3, 1);
  game::ZidudLockIronDrop& lock = LockAt(0);
  // Lock 0 goes from 3 to 1 and stays closed, while lock 1, which needed a single plate, is
  // already open.
  Collect(2);
  EXPECT_EQ(lock.UnlockNumber, 1);
  EXPECT_FALSE(lock.CanPullUp());
  EXPECT_TRUE(hole(0).CheckZidudLockNumb());
  TapHole(0);
  EXPECT_FALSE(board().isClick) << "closed: it cannot be lifted";
  EXPECT_TRUE(LockAt(1).CanPullUp()) << "the one-plate lock opened at the first plate";
  Collect(1);
  EXPECT_TRUE(lock.CanPullUp());
  EXPECT_FALSE(lock.islock);
  EXPECT_FALSE(hole(0).CheckZidudLockNumb());
  // Lets the break play out before the label is read; the plate collected afterwards takes the
  // count from 0 to -1.
  app().advance(1.5);
  EXPECT_EQ(lock.lblNumb->text, "") << "the number goes with the break";
  Collect(1);
  EXPECT_EQ(lock.lblNumb->text, "-1") << "an open lock writes later plates without a pop";
  Move(0, 4);
  EXPECT_TRUE(hole(4).hasZidud);
}

// Counts start at 2 and 2; aiming at hole 0 gives 1 and 2, unlike a collected plate, which lowers
// both. The claim uses up the booster and counts as a move, so it must be armed again for the
// second claim.
TEST_F(CountLockTest, AnUnscrewClaimLowersOnlyTheLockItIsAimedAt) {
  PlayTwoLocks(2, 2);
  Unscrew(0);
  EXPECT_EQ(LockAt(0).UnlockNumber, 1);
  EXPECT_EQ(LockAt(1).UnlockNumber, 2);
  EXPECT_TRUE(hole(0).hasZidud) << "the claim does not unscrew it";
  EXPECT_FALSE(board().isDeleteZidud);
  EXPECT_EQ(board().countMove, 1);
  Unscrew(0);
  EXPECT_TRUE(LockAt(0).CanPullUp());
}

TEST_F(CountLockTest, UndoLeavesTheCountLowered) {
  PlayTwoLocks(3, 3);
  // The move gives undo a step to take back. The count falls from 3 to 2 after it and must still
  // be 2 once the screw has returned.
  Move(2, 4);
  Collect(1);
  game::UndoManager::Ins->Undo();
  EXPECT_EQ(LockAt(0).UnlockNumber, 2);
}

class IceScrewTest : public nembrix::testing::ElementBoardTest {
 protected:
  game::IceZidud& IceAt(std::size_t i) { return dynamic_cast<game::IceZidud&>(*hole(i).zidud); }
};

// Up to three bars over an ice screw at the origin, each with a second pin of its own
// unless `singleLink`; free holes on top.
game::StageLevelModel IceUnder(int bars, bool singleLink) {
  game::StageLevelModel step;
  game::HoleModel ice = HoleAt(0, 0, 0, true);
  ice.hasIce = true;
  step.holeModels = {ice, HoleAt(1, 0.55f, 0.55f, true), HoleAt(2, -0.55f, 0.55f, true), HoleAt(3, 0.55f, -0.55f, true),
                     HoleAt(4, -2.4f, 4, false), HoleAt(5, -1.2f, 4, false), HoleAt(6, 0, 4, false)};
  // Bars from the ice screw out to holes 1, 2 and 3, each on its own layer.
  const float angles[] = {45, 135, -45};
  // The outer holes lie about 0.78 from the ice screw, at 45, 135 and -45 degrees, so bar k turned
  // by angles[k] covers both the origin and hole k + 1.
  for (int k = 0; k < bars; ++k) {
    game::IronMode bar = nembrix::testing::PlateAt(k, 0.28f, 0, singleLink && k == bars - 1 ? 0.5f : 1.4f, 0.5f, k + 1);
    // Along its length the bar reaches from -0.35 to 1.05, far enough for the outer hole at 0.78.
    bar.polygonColliderPoints = {{-0.35f, -0.25f}, {1.05f, -0.25f}, {1.05f, 0.25f}, {-0.35f, 0.25f}};
    // The last bar reaches only 0.3 either way, short of 0.78, so the ice screw alone holds it.
    if (singleLink && k == bars - 1) bar.polygonColliderPoints = {{-0.3f, -0.25f}, {0.3f, -0.25f}, {0.3f, 0.25f}, {-0.3f, 0.25f}};
    // The bar is placed on the ice screw so that its rotation swings it around that screw.
    bar.transModel.position = {0, 0, 0};
    bar.transModel.rotation = {0, 0, angles[k]};
    step.ironModes.push_back(bar);
  }
  return step;
}

TEST_F(IceScrewTest, TheIceNeedsOneCrackPerPinnedPlateAtMostTwoNotCountingSingleLinkPlates) {
  struct Case {
    const char* name;
    int bars;
    bool singleLink;
    int cracks;
  };
  // The cracks needed are the plates with a second pin, capped at two: three such plates give 2,
  // and two plates of which one hangs on the ice screw alone give 1.
  const Case cases[] = {{"one plate", 1, false, 1},
                        {"two plates", 2, false, 2},
                        {"three plates", 3, false, 2},
                        {"two plates, one held here alone", 2, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play(IceUnder(c.bars, c.singleLink));
    // This count takes in every plate on the screw, single-link ones too, so it can exceed the
    // cracks needed.
    EXPECT_EQ(IceAt(0).m_HasIron, c.bars);
    EXPECT_EQ(IceAt(0).UnlockNumber, c.cracks);
    EXPECT_FALSE(IceAt(0).CanPullUp());
    EXPECT_TRUE(hole(0).CheckZidudIceActive());
  }
}

TEST_F(IceScrewTest, APlateLoosenedToTheIceScrewCracksItOnceAndTheSecondFreesIt) {
  Play(IceUnder(2, false));
  game::IceZidud& ice = IceAt(0);
  // Lifting the screw of hole 1 leaves plate 0 held by the ice screw alone, which is what cracks
  // the ice.
  Move(1, 4);
  app().step(5);
  EXPECT_EQ(ice.m_CountIronThrow, 1) << "one crack however many frames the plate hangs";
  EXPECT_EQ(ice.imgIconIce2->sprite, ice.sprIceBreak[1]) << "one crack still missing";
  EXPECT_FALSE(ice.CanPullUp());
  game::UndoManager::Ins->Undo();
  app().step(5);
  // The same plate is loosened a second time after the undo. Only plate 1, freed by the move from
  // hole 2, can bring the second crack.
  Move(1, 4);
  app().step(5);
  EXPECT_EQ(ice.m_CountIronThrow, 1) << "the crack stays through undo, and that plate is spent";
  Move(2, 5);
  app().step(5);
  EXPECT_TRUE(ice.CanPullUp());
  EXPECT_FALSE(ice.imgIconIce2->enabled());
  Move(0, 6);
  EXPECT_TRUE(hole(6).hasZidud);
}

TEST_F(IceScrewTest, ABurntPlateAndTheUnscrewBoosterEachCrackItOnce) {
  Play(IceUnder(2, false));
  game::IceZidud& ice = IceAt(0);
  // The plate goes without its other pin being lifted, and its crack counts at once, with no frame
  // in between. The booster then adds the second of the two needed.
  plate(0).RemoveIron();
  EXPECT_EQ(ice.m_CountIronThrow, 1);
  Unscrew(0);
  EXPECT_TRUE(ice.CanPullUp()) << "the booster's crack";
  EXPECT_TRUE(hole(0).hasZidud) << "and no unscrew";
  EXPECT_FALSE(board().isDeleteZidud);
  EXPECT_EQ(board().countMove, 1);
}

}  // namespace
