// Key screws and key locks on a built board, driven by taps: keys fly to the
// nearest lock still waiting for their colour, a lock opens on its last key,
// the unscrew booster and undo.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/board/pool_type.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud_key.h"
#include "game/board/zidud_lock_key.h"
#include "tests/game/elements/element_board_fixture.h"

namespace {

using game::PoolType;
using nembrix::testing::BarAt;
using nembrix::testing::HoleAt;

// Seconds a key takes from its screw into the lock, with room to spare.
constexpr double kFlight = 1.5;

// Builds the record of a hole filled with a key or lock screw. Kinds from ZidudKeyYellow to
// ZidudKeyRed set hasKey; any other kind sets hasLockKey, including a lock that itself carries a
// key. The range test relies on the key kinds staying next to each other in the enum.
game::HoleModel KeyHole(int id, float x, float y, PoolType kind) {
  game::HoleModel h = HoleAt(id, x, y, true);
  const bool keyScrew = kind >= PoolType::ZidudKeyYellow && kind <= PoolType::ZidudKeyRed;
  (keyScrew ? h.hasKey : h.hasLockKey) = true;
  h.zidudPoolType = static_cast<int>(kind);
  return h;
}

// Three bars: two keys on the upper ones (holes 0 and 3), the locks on the lower one
// (hole 4, and hole 5 when `secondLock` names a kind), free holes 6 to 9 on top.
game::StageLevelModel KeysAndLocks(PoolType key1, PoolType key2, PoolType lock, PoolType secondLock = PoolType::Zidud) {
  game::StageLevelModel step;
  // Each record's id equals its place in the list, and the tests address holes by that number.
  step.holeModels = {KeyHole(0, -1.8f, 2.5f, key1), HoleAt(1, -1.0f, 2.5f, true), HoleAt(2, 1.0f, 2.5f, true),
                     KeyHole(3, 1.8f, 2.5f, key2),  KeyHole(4, -0.4f, -1, lock),  HoleAt(5, 0.4f, -1, true),
                     HoleAt(6, -2.4f, 4, false),    HoleAt(7, -1.2f, 4, false),   HoleAt(8, 0, 4, false),
                     HoleAt(9, 1.2f, 4, false)};
  // A plain Zidud means no second lock, which leaves the ordinary screw in hole 5.
  if (secondLock != PoolType::Zidud) step.holeModels[5] = KeyHole(5, 0.4f, -1, secondLock);
  step.ironModes = {BarAt(0, -1.4f, 2.5f, 1), BarAt(1, 1.4f, 2.5f, 2), BarAt(2, 0, -1, 3)};
  return step;
}

// Both helpers cast by reference, so a screw of another class throws and fails the test instead of
// giving null. Tests call them on a hole whose screw has already moved away, so they rely on the
// hole's zidud reference outlasting the move; hasZidud is what tells whether the hole is filled.
class KeyScrewsTest : public nembrix::testing::ElementBoardTest {
 protected:
  game::ZidudKey& KeyAt(std::size_t i) { return dynamic_cast<game::ZidudKey&>(*hole(i).zidud); }
  game::ZidudLockKey& LockAt(std::size_t i) { return dynamic_cast<game::ZidudLockKey&>(*hole(i).zidud); }
};

// Puts five kinds in a row with no plates and compares each screw with its table row. A row with 0
// key holes takes the key branch and ends there; the others are checked as locks.
TEST_F(KeyScrewsTest, EveryKindSpawnsItsClassWithItsColoursAndKeyHoles) {
  struct Kind {
    PoolType kind;
    int keyHoles;  // 0 for a key screw
    game::ZidudLockKeyColor lock;
    bool carries;
  };
  using C = game::ZidudLockKeyColor;
  const Kind kinds[] = {{PoolType::ZidudKeyRed, 0, C::Red, true},
                        {PoolType::ZidudLockBlue, 1, C::Blue, false},
                        {PoolType::ZidudLock2HoleRed, 2, C::Red, false},
                        {PoolType::ZidudLockYellowKeyRed, 1, C::Yellow, true},
                        {PoolType::ZidudLock2HoleBlueKeyYellow, 2, C::Blue, true}};
  game::StageLevelModel step;
  // The row is centred: x runs from -2.4 for the first hole to 2.4 for the fifth.
  for (int i = 0; i < 5; ++i) step.holeModels.push_back(KeyHole(i, -2.4f + 1.2f * static_cast<float>(i), 0, kinds[i].kind));
  Play(step);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Kind& k = kinds[i];
    EXPECT_EQ(hole(i).zidud->GetPoolType(), k.kind);
    if (k.keyHoles == 0) {
      auto* key = dynamic_cast<game::ZidudKey*>(hole(i).zidud.get());
      ASSERT_NE(key, nullptr);
      EXPECT_TRUE(key->HasKey());
      EXPECT_EQ(key->key.color, k.lock);
      continue;
    }
    auto* lock = dynamic_cast<game::ZidudLockKey*>(hole(i).zidud.get());
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->UnlockNumber, k.keyHoles);
    // One colour entry is expected per key hole, so the two-hole red lock must hold {Red, Red}.
    EXPECT_EQ(lock->zidudLockKeyColors, std::vector<C>(static_cast<std::size_t>(k.keyHoles), k.lock));
    EXPECT_EQ(lock->hasLockKey, k.carries);
    EXPECT_FALSE(lock->CanPullUp());
  }
  // Four of the five rows are locks; the key screw must not be in the list.
  EXPECT_EQ(manager().GetZidudLockKeys().size(), 4u) << "every closed lock of the step, once";
}

TEST_F(KeyScrewsTest, AKeyRecordOfAKindWithNoTemplateGetsAPlainScrewThatPinsItsPlate) {
  game::StageLevelModel step = KeysAndLocks(PoolType::ZidudKeyYellow, PoolType::ZidudKeyYellow, PoolType::ZidudLockYellow);
  // The kind is replaced after KeyHole has set hasKey, so the record still claims a key while no
  // kind matches it.
  step.holeModels[0].zidudPoolType = 99;
  Play(step);
  ASSERT_TRUE(hole(0).zidud);
  EXPECT_EQ(hole(0).zidud->GetPoolType(), PoolType::Zidud);
  // The plate keeps its own link to each screw, so a screw in the hole is not enough: the link
  // must exist and be marked as filled.
  const game::Zidud_Hole* link = plate(0).GetZidud_Hole(hole(0));
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->hasZidud);
}

// Follows two counters. checkNumUnlock is the number of keys the lock can still claim and drops
// when a key leaves; UnlockNumber drops when one lands. After the first move they read 1 and 2,
// and after its flight UnlockNumber is 1 as well.
TEST_F(KeyScrewsTest, TwoYellowKeysOpenATwoHoleYellowLockOnTheSecondLanding) {
  Play(KeysAndLocks(PoolType::ZidudKeyYellow, PoolType::ZidudKeyYellow, PoolType::ZidudLock2HoleYellow));
  game::ZidudLockKey& lock = LockAt(4);
  Move(0, 6);
  EXPECT_FALSE(KeyAt(0).HasKey());
  EXPECT_EQ(lock.checkNumUnlock(), 1) << "reserved at once";
  EXPECT_EQ(lock.UnlockNumber, 2) << "not landed yet";
  app().advance(kFlight);
  EXPECT_EQ(lock.UnlockNumber, 1);
  EXPECT_FALSE(lock.CanPullUp());
  TapHole(4);
  EXPECT_FALSE(board().isClick) << "a closed lock cannot be lifted";

  Move(3, 7);
  app().advance(kFlight);
  EXPECT_EQ(lock.UnlockNumber, 0);
  EXPECT_TRUE(lock.CanPullUp());
  EXPECT_TRUE(lock.zidudLockKeyColors.empty());
  Move(4, 8);
  EXPECT_TRUE(hole(8).hasZidud) << "the open lock moves like any screw";
}

TEST_F(KeyScrewsTest, AKeyWithNoLockWaitingForItsColourVanishes) {
  Play(KeysAndLocks(PoolType::ZidudKeyBlue, PoolType::ZidudKeyYellow, PoolType::ZidudLockYellow));
  // Taken before the move because the key gives up its view. The Ref turns empty when the object
  // is destroyed, which lets the test tell hidden (still set, inactive) from gone.
  engine::Ref<engine::GameObject> view = KeyAt(0).key.keyObj;
  Move(0, 6);
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->activeSelf()) << "hidden at once";
  EXPECT_EQ(LockAt(4).checkNumUnlock(), 1) << "the yellow lock still waits";
  app().advance(kFlight);
  EXPECT_FALSE(view) << "and gone a second later";
  EXPECT_EQ(LockAt(4).UnlockNumber, 1);
}

TEST_F(KeyScrewsTest, AReservedLockSendsTheNextKeyOfItsColourToTheNextLock) {
  // Both keys go before the first lands: the nearer lock is already spoken for.
  Play(KeysAndLocks(PoolType::ZidudKeyYellow, PoolType::ZidudKeyYellow, PoolType::ZidudLockYellow,
                    PoolType::ZidudLockYellow));
  // The locks share one height, so the sideways distance decides: from x -1.8 the lock at -0.4 is
  // 1.4 away and the one at 0.4 is 2.2 away.
  Move(0, 6);
  EXPECT_EQ(LockAt(4).checkNumUnlock(), 0) << "the key from the left goes to the left lock";
  EXPECT_EQ(LockAt(5).checkNumUnlock(), 1);
  Move(1, 7);
  Move(3, 8);
  EXPECT_EQ(LockAt(5).checkNumUnlock(), 0) << "the second key takes the other lock";
  app().advance(kFlight);
  EXPECT_TRUE(LockAt(4).CanPullUp());
  EXPECT_TRUE(LockAt(5).CanPullUp());
}

// The key has landed before the undo, so the lock's count has gone from 2 to 1. The undo restores
// the screw's place only; both counters stay at 1 and the spent key is not handed out again.
TEST_F(KeyScrewsTest, UndoReturnsNoKeyAndLeavesTheLockAsItIs) {
  Play(KeysAndLocks(PoolType::ZidudKeyYellow, PoolType::ZidudKeyYellow, PoolType::ZidudLock2HoleYellow));
  Move(0, 6);
  app().advance(kFlight);
  game::UndoManager::Ins->Undo();
  app().step(30);
  EXPECT_TRUE(hole(0).hasZidud) << "the screw is back";
  EXPECT_FALSE(KeyAt(0).HasKey()) << "without its key";
  EXPECT_EQ(LockAt(4).UnlockNumber, 1);
  EXPECT_EQ(LockAt(4).checkNumUnlock(), 1);
}

// The second tap on the same hole puts the screw back, which is not a move. A key is sent only
// when its screw leaves the hole for good, so the lock still waits for both.
TEST_F(KeyScrewsTest, LiftingAKeyScrewAndPuttingItBackKeepsTheKey) {
  Play(KeysAndLocks(PoolType::ZidudKeyYellow, PoolType::ZidudKeyYellow, PoolType::ZidudLock2HoleYellow));
  TapHole(0);
  TapHole(0);
  EXPECT_TRUE(KeyAt(0).HasKey());
  EXPECT_EQ(LockAt(4).checkNumUnlock(), 2);
}

TEST_F(KeyScrewsTest, TheUnscrewBoosterIgnoresAClosedLockAndCountsOneMoveForAKeyItSends) {
  Play(KeysAndLocks(PoolType::ZidudKeyYellow, PoolType::ZidudKeyRed, PoolType::ZidudLockYellowKeyRed,
                    PoolType::ZidudLockRed));
  Unscrew(4);
  EXPECT_TRUE(board().isDeleteZidud) << "a closed lock leaves the booster armed";
  EXPECT_TRUE(hole(4).hasZidud);
  EXPECT_EQ(board().countMove, 0);

  // The refused use left the booster armed, so it is switched off before ordinary taps resume.
  board().CancelDeleteZidud();
  Move(0, 6);
  app().advance(kFlight);
  ASSERT_TRUE(LockAt(4).CanPullUp());
  // Read after the key screw's own move has been counted, so the check below measures the
  // booster's use alone. Sending the red key on must not add a second move.
  const int moves = board().countMove;
  Unscrew(4);
  EXPECT_FALSE(hole(4).hasZidud) << "the open lock is taken off";
  EXPECT_EQ(board().countMove, moves + 1) << "one use, one move";
  EXPECT_EQ(LockAt(5).checkNumUnlock(), 0) << "its red key went to the red lock";
}

TEST_F(KeyScrewsTest, StepTwoGetsFreshKeyAndLockScrews) {
  Play(KeysAndLocks(PoolType::ZidudKeyYellow, PoolType::ZidudKeyYellow, PoolType::ZidudLock2HoleYellow));
  // Held as a Ref so that it empties if the screw is destroyed; a pooled screw would keep it set.
  engine::Ref<game::Zidud> spentKey = hole(0).zidud;
  Move(0, 6);
  builder().DespamAllItem();
  // The test plays the hand-over itself, so it empties the lock list too. The single entry found
  // later can then only come from the new build.
  manager().allZidudLockKey.clear();
  app().step();
  EXPECT_FALSE(spentKey) << "destroyed at the hand-over, never pooled";
  ASSERT_TRUE(BuildReady(0));
  EXPECT_TRUE(KeyAt(0).HasKey());
  EXPECT_EQ(LockAt(4).checkNumUnlock(), 2);
  ASSERT_EQ(manager().GetZidudLockKeys().size(), 1u);
  // Compares addresses: the list must hold the very lock that stands on the board.
  EXPECT_EQ(manager().GetZidudLockKeys().front().get(), &LockAt(4));
}

}  // namespace
