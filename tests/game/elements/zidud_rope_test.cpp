// Screw ropes: refused under a higher plate with their warning, snapped by a move 0.25 s later,
// tied again 0.1 s after the undo of that move, and gone with their step. A rope destroyed while
// the plate it turned red waits to turn back never reaches that plate's call.

#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/iron.h"
#include "game/elements/zidud_rope_control.h"
#include "game/elements/zidud_rope_item_control.h"
#include "tests/game/elements/board_elements_fixture.h"

namespace nembrix::testing {
namespace {

constexpr engine::Vec2 kA{-2, 2}, kB{2, 2}, kFree{3, 4};

game::StageLevelModel RopeStep(bool covered, int ropeLayer = 1) {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(0, kA.x, kA.y, true), HoleAt(1, kB.x, kB.y, true), HoleAt(2, kFree.x, kFree.y, false),
                     HoleAt(3, -0.6f, -3, true), HoleAt(4, 0.6f, -3, true)};
  step.ironModes = {PlateAt(0, 0, -3)};
  if (covered) {
    // A plate one layer up across the rope's middle, held by screws of its own.
    step.holeModels.push_back(HoleAt(5, -0.3f, 2.3f, true));
    step.holeModels.push_back(HoleAt(6, 0.3f, 2.3f, true));
    step.ironModes.push_back(PlateAt(1, 0, 2, 1, 1.2f, 2));
  }
  game::ZidudRopeModel rope;
  rope.s1 = 0;
  rope.s2 = 1;
  rope.l = ropeLayer;
  step.zidudRopeModel = {rope};
  return step;
}

class ZidudRopeTest : public ElementsTest {
 public:
  game::ZidudRopeItemControl* RopeOn(std::size_t h) { return game::ZidudRopeItemControl::Of(*hole(h).zidud); }
};

TEST_F(ZidudRopeTest, AHigherPlateAcrossTheRopeRefusesTheLiftWithItsWarning) {
  Play(RopeStep(true));
  game::ZidudRopeItemControl* rope = RopeOn(0);
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->_layerPhysic, 10);
  Tap(kA.x, kA.y);
  EXPECT_FALSE(board().isClick) << "the tied screw stays in";
  app().advance(0.1);
  EXPECT_EQ(plate(1).spriteRenderer->color.g, 0) << "the covering plate turns red";
  app().advance(0.15);
  EXPECT_EQ(rope->ropeLine->startColor, rope->lineWarningColor.start) << "the rope flashes its warning";
  EXPECT_FALSE(hole(0).zidud->CanUnZidud()) << "nor can the booster take it";
  app().advance(0.8);
  EXPECT_EQ(plate(1).spriteRenderer->color, engine::Color::White());
  EXPECT_EQ(rope->ropeLine->startColor, rope->lineStartColor.start);
}

TEST_F(ZidudRopeTest, AScrewAMovingLockOrChocolateHoldsIsRefusedWithoutTheRopesWarning) {
  const struct {
    const char* name;
    bool game::Zidud::*hold;
  } holds[] = {{"a moving lock", &game::Zidud::zidudLockMove}, {"chocolate", &game::Zidud::zidudLockChocolate}};
  for (const auto& held : holds) {
    SCOPED_TRACE(held.name);
    Play(RopeStep(true));
    game::ZidudRopeItemControl* rope = RopeOn(0);
    ASSERT_NE(rope, nullptr);
    hole(0).zidud.get()->*held.hold = true;
    Tap(kA.x, kA.y);
    EXPECT_FALSE(board().isClick);
    app().advance(0.25);
    EXPECT_EQ(plate(1).spriteRenderer->color, engine::Color::White()) << "the covering plate is not blamed";
    EXPECT_EQ(rope->ropeLine->startColor, rope->lineStartColor.start) << "the rope shows no warning";
  }
}

TEST_F(ZidudRopeTest, ARopeDestroyedWhileItsCoveringPlateIsRedNeverTurnsItBack) {
  Play(RopeStep(true));
  game::ZidudRopeItemControl* rope = RopeOn(0);
  ASSERT_NE(rope, nullptr);
  Tap(kA.x, kA.y);  // refused: the plate's turn back to white is a call of the rope's, 0.45 s on
  const engine::Ref<game::ZidudRopeItemControl> gone = rope;
  ctx().Destroy(rope->gameObject());
  app().step(1);
  ASSERT_FALSE(gone.exists());
  app().advance(1);  // past the plate's call: under the sanitizers a run on the freed rope fails here
  EXPECT_EQ(plate(1).spriteRenderer->color.g, 0) << "the plate stays red: no call ran on the rope";
}

TEST_F(ZidudRopeTest, APlateOnTheRopesOwnLayerOrBelowNeverCoversIt) {
  Play(RopeStep(true, 2));
  Tap(kA.x, kA.y);
  EXPECT_TRUE(board().isClick);
}

TEST_F(ZidudRopeTest, AMoveSnapsItAQuarterSecondLaterAndItsUndoTiesItAgain) {
  Play(RopeStep(false));
  MoveScrew(kA, kFree);
  app().advance(0.2);
  EXPECT_NE(RopeOn(2), nullptr) << "the end passed to the screw driven in";
  app().advance(0.1);
  EXPECT_EQ(RopeOn(2), nullptr) << "snapped 0.25 s after the move";
  EXPECT_EQ(RopeOn(1), nullptr);
  app().advance(1);
  Undo();
  app().advance(0.05);
  EXPECT_EQ(RopeOn(0), nullptr);
  app().advance(0.1);
  EXPECT_NE(RopeOn(0), nullptr) << "back 0.1 s after the undo";
  EXPECT_EQ(RopeOn(0), RopeOn(1));
}

TEST_F(ZidudRopeTest, AnUndoBeforeThePendingBreakStillGetsTheRopeBack) {
  Play(RopeStep(false));
  MoveScrew(kA, kFree);
  Undo();  // the break is still 0.25 s away
  app().advance(0.15);
  ASSERT_NE(RopeOn(0), nullptr);
  app().advance(1.5);
  EXPECT_NE(RopeOn(0), nullptr) << "no late break spoils the undone board";
  EXPECT_EQ(RopeOn(0), RopeOn(1));
}

TEST_F(ZidudRopeTest, NoRopeOutlivesItsStep) {
  Play(RopeStep(false));
  game::Zidud& tied = *hole(0).zidud;
  builder().DespamAllItem();
  EXPECT_TRUE(game::ZidudRopeControl::instance->listRope.empty());
  EXPECT_EQ(tied.zidudRopeItemControl.get(), nullptr);
}

}  // namespace
}  // namespace nembrix::testing
