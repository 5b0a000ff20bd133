// Moving locks and chocolate on a built board, driven by taps and stepped
// time: the lock's jump after a forward move, its break and its way back on
// undo; the chocolate's growth, its breaks and its undo; both removed when the
// step is handed over.

#include <gtest/gtest.h>

#include "game/board/undo_manager.h"
#include "game/elements/hole_lock_move.h"
#include "game/elements/hole_lock_move_manager.h"
#include "game/elements/zidud_chocolate_item.h"
#include "game/elements/zidud_chocolate_manager.h"
#include "game/elements/zidud_chocolate_node.h"
#include "tests/game/elements/element_board_fixture.h"

namespace {

using nembrix::testing::BarAt;
using nembrix::testing::HoleAt;

// Before the decision 0.25 s after a move, and after the jump has landed.
constexpr double kBeforeDecision = 0.1;
constexpr double kAfterJump = 0.9;

// Bar A on holes 0 and 1, bar B on holes 2 and 3, a third bar C pinned by holes 1 and 4
// (crossing A at hole 1); free holes 5 to 8 on top.
game::StageLevelModel Bars() {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(0, -1.8f, 2.5f, true), HoleAt(1, -1.0f, 2.5f, true), HoleAt(2, 1.0f, 0.5f, true),
                     HoleAt(3, 1.8f, 0.5f, true),  HoleAt(4, -1.0f, 1.7f, true), HoleAt(5, -2.4f, 4, false),
                     HoleAt(6, -1.2f, 4, false),   HoleAt(7, 0, 4, false),        HoleAt(8, 1.2f, 4, false)};
  game::IronMode cross = nembrix::testing::PlateAt(2, -1.0f, 2.1f, 0.7f, 1.6f, 3);
  step.ironModes = {BarAt(0, -1.4f, 2.5f, 1), BarAt(1, 1.4f, 0.5f, 2), cross};
  return step;
}

class MovingLockTest : public nembrix::testing::ElementBoardTest {
 protected:
  void PlayLockOn(int holeIndex) {
    game::StageLevelModel step = Bars();
    step.holeLockMoveModels.emplace_back().i = holeIndex;
    Play(step);
    app().step(6);  // made in the frames after the step is ready; it hears moves two frame ends later
    ASSERT_EQ(game::HoleLockMoveManager::instance->listHoleMove.size(), 1u);
  }
  game::HoleLockMove& lock() { return *game::HoleLockMoveManager::instance->listHoleMove.front(); }
  const game::Zidud* Target() {
    return lock().listTargetHole.empty() ? nullptr : lock().listTargetHole.front()->zidud.get();
  }
};

TEST_F(MovingLockTest, ItHoldsItsScrewAndJumpsToItsTargetAQuarterSecondAfterAForwardMove) {
  PlayLockOn(0);
  if (HasFatalFailure()) return;
  game::Zidud& first = *hole(0).zidud;
  EXPECT_TRUE(first.zidudLockMove);
  EXPECT_EQ(Target(), hole(1).zidud.get()) << "the only other screw of its bar";
  TapHole(0);
  EXPECT_FALSE(board().isClick) << "a held screw cannot be lifted";
  Unscrew(0);
  EXPECT_TRUE(hole(0).hasZidud) << "nor unscrewed";
  board().CancelDeleteZidud();

  Move(2, 5);
  app().advance(kBeforeDecision);
  EXPECT_EQ(lock().attackZidud.get(), &first);
  app().advance(kAfterJump);
  EXPECT_EQ(lock().attackZidud.get(), hole(1).zidud.get());
  EXPECT_FALSE(first.zidudLockMove) << "the screw it left is free";
  EXPECT_TRUE(hole(1).zidud->zidudLockMove);
  EXPECT_FALSE(lock().isBreak);
  EXPECT_TRUE(Target() == hole(0).zidud.get() || Target() == hole(4).zidud.get());
}

TEST_F(MovingLockTest, ItJumpsBackOnUndoAndShowsItsFormerTarget) {
  PlayLockOn(0);
  if (HasFatalFailure()) return;
  Move(2, 5);
  app().advance(kAfterJump);
  ASSERT_EQ(lock().attackZidud.get(), hole(1).zidud.get());
  game::UndoManager::Ins->Undo();
  app().advance(kAfterJump);
  EXPECT_EQ(lock().attackZidud.get(), hole(0).zidud.get());
  EXPECT_TRUE(hole(0).zidud->zidudLockMove);
  EXPECT_FALSE(hole(1).zidud->zidudLockMove);
  EXPECT_EQ(Target(), hole(1).zidud.get());
}

TEST_F(MovingLockTest, ItBreaksWhenNoPlateOffersAScrewAndUndoMendsIt) {
  PlayLockOn(2);
  if (HasFatalFailure()) return;
  // Bar B's other screw goes: the held screw pins B alone, with nothing left to take.
  Move(3, 5);
  app().advance(kAfterJump);
  EXPECT_TRUE(lock().isBreak);
  EXPECT_FALSE(hole(2).zidud->zidudLockMove) << "a broken lock holds nothing";
  Move(2, 6);
  EXPECT_TRUE(hole(6).hasZidud);
  game::UndoManager::Ins->Undo();
  game::UndoManager::Ins->Undo();
  app().advance(kAfterJump);
  EXPECT_FALSE(lock().isBreak);
  EXPECT_TRUE(hole(2).zidud->zidudLockMove);
}

TEST_F(MovingLockTest, UnscrewingItsTargetGivesItANewOneAtOnceAndItJumpsThereAfterTheBoostersMove) {
  PlayLockOn(1);  // on the crossing of bars A and C: holes 0 and 4 are both candidates
  if (HasFatalFailure()) return;
  const game::Zidud* first = Target();
  ASSERT_NE(first, nullptr);
  const std::size_t targetHole = first == hole(0).zidud.get() ? 0 : 4;
  Unscrew(targetHole);
  EXPECT_FALSE(hole(targetHole).hasZidud);
  const std::size_t other = targetHole == 0 ? 4 : 0;
  EXPECT_EQ(Target(), hole(other).zidud.get()) << "a new target at once";
  app().advance(kAfterJump);
  EXPECT_EQ(lock().attackZidud.get(), hole(other).zidud.get()) << "the booster's use is a move";
}

TEST_F(MovingLockTest, StepOnesLockHearsNothingOfStepTwo) {
  PlayLockOn(0);
  if (HasFatalFailure()) return;
  engine::Ref<game::HoleLockMove> old = &lock();
  builder().DespamAllItem();
  app().step();
  EXPECT_FALSE(old) << "removed at the hand-over";
  EXPECT_TRUE(game::HoleLockMoveManager::instance->listHoleMove.empty());
}

class ChocolateTest : public nembrix::testing::ElementBoardTest {
 protected:
  void PlayChocolate(const std::string& chain) {
    game::StageLevelModel step = Bars();
    step.zidudChocolateItems.emplace_back().i = chain;
    Play(step);
    app().step(8);
    ASSERT_EQ(game::ZidudChocolateManager::instance->listZidudChocolateItems.size(), 1u);
  }
  game::ZidudChocolateItem& group() { return *game::ZidudChocolateManager::instance->listZidudChocolateItems.front(); }
  std::size_t Nodes() { return group().listZidudNode.size(); }
  bool Covered(std::size_t i) { return hole(i).zidud->zidudLockChocolate; }
};

TEST_F(ChocolateTest, ItGrowsOneNodePerMoveOntoItsTargetAndUndoTakesTheGrowthBack) {
  PlayChocolate("0");
  if (HasFatalFailure()) return;
  ASSERT_EQ(Nodes(), 1u);
  EXPECT_TRUE(Covered(0));
  TapHole(0);
  EXPECT_FALSE(board().isClick) << "a covered screw cannot be lifted";
  Move(2, 5);
  app().advance(kAfterJump);
  ASSERT_EQ(Nodes(), 2u) << "grown onto its one candidate";
  EXPECT_TRUE(Covered(1));
  Move(3, 6);
  app().advance(kAfterJump);
  EXPECT_EQ(Nodes(), 3u) << "and on, through the crossing bar";
  EXPECT_TRUE(Covered(4));
  game::UndoManager::Ins->Undo();
  app().advance(kAfterJump);
  EXPECT_EQ(Nodes(), 2u);
  EXPECT_FALSE(Covered(4));
}

TEST_F(ChocolateTest, AMoveBesideANodeBreaksItAndTheGroupDoesNotGrowThatMove) {
  PlayChocolate("1");
  if (HasFatalFailure()) return;
  ASSERT_EQ(Nodes(), 1u);
  Move(0, 5);  // hole 0 shares bar A with the node's screw
  EXPECT_FALSE(Covered(1)) << "broken at once";
  app().advance(kAfterJump);
  EXPECT_EQ(Nodes(), 0u);
  Move(1, 6);
  EXPECT_TRUE(hole(6).hasZidud);
}

TEST_F(ChocolateTest, AnUndoRightAfterABreakBringsTheNodeBackAsItWas) {
  PlayChocolate("1");
  if (HasFatalFailure()) return;
  Move(0, 5);
  ASSERT_FALSE(Covered(1));
  game::UndoManager::Ins->Undo();  // well within the second before the broken node hides
  app().advance(1.5);
  EXPECT_TRUE(Covered(1));
  ASSERT_EQ(Nodes(), 1u);
  EXPECT_TRUE(group().listZidudNode.front()->gameObject().activeSelf()) << "its pending hide is cancelled";
}

TEST_F(ChocolateTest, ABurntPlateBreaksTheNodeOnItAndEveryNodeAfterIt) {
  PlayChocolate("2#0");
  if (HasFatalFailure()) return;
  ASSERT_EQ(Nodes(), 2u);
  // Every node aims at its nearest screw: the first at hole 3 on bar B, the second at hole 1 on bar A.
  for (const auto& node : group().listZidudNode) node->ShowLine(false);
  plate(0).RemoveIron();
  ASSERT_EQ(Nodes(), 1u) << "bar A carried the second node and its target";
  EXPECT_TRUE(Covered(2));
  EXPECT_FALSE(Covered(0));
  plate(1).RemoveIron();
  EXPECT_EQ(Nodes(), 0u);
  EXPECT_FALSE(Covered(2));
}

TEST_F(ChocolateTest, TheUnscrewBoosterTakesACoveredScrewAndBreaksItsNode) {
  PlayChocolate("0");
  if (HasFatalFailure()) return;
  Unscrew(0);
  EXPECT_FALSE(hole(0).hasZidud);
  EXPECT_FALSE(Covered(0));
  EXPECT_EQ(Nodes(), 0u);
}

TEST_F(ChocolateTest, AChainPartOutsideTheHoleListIsSkipped) {
  PlayChocolate("3#99#x#");
  if (HasFatalFailure()) return;
  ASSERT_EQ(Nodes(), 1u);
  EXPECT_TRUE(Covered(3));
}

TEST_F(ChocolateTest, StepOnesChocolateHearsNothingOfStepTwo) {
  PlayChocolate("0");
  if (HasFatalFailure()) return;
  engine::Ref<game::ZidudChocolateItem> old = &group();
  builder().DespamAllItem();
  app().step();
  EXPECT_FALSE(old);
  EXPECT_TRUE(game::ZidudChocolateManager::instance->listZidudChocolateItems.empty());
}

}  // namespace
