// Sticky bombs ride their plate, count only while it is in play, and their blast snaps every screw rope.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/text_renderer.h"
#include "game/board/iron.h"
#include "game/elements/item_stick_bomb_control.h"
#include "game/elements/sticky_bomb_manager.h"
#include "game/elements/zidud_rope_item_control.h"
#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"
#include "tests/game/elements/board_elements_fixture.h"

namespace nembrix::testing {
namespace {

// Plays a sticky bomb on a screwed plate and follows its countdown through collection, tilting,
// explosion and revive. StickyStep builds the board with a chosen count, and the fixture finds the
// bomb through its manager and the rope through the screw in hole 0. Tests first let the bomb jump
// in, then move the plate's screws or let the count run out. The last one continues from the blast
// into the screen's revive, so its steps depend on each other.
constexpr engine::Vec2 kH1{-0.6f, 0}, kH2{0.6f, 0}, kFree1{-2.5f, -3}, kFree2{2.5f, -3};

// A plate on two screws with a time sticky bomb on it; far off, a screw rope between two bare screws.
game::StageLevelModel StickyStep(int seconds) {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(0, -2, 3, true), HoleAt(1, 2, 3, true), HoleAt(2, kH1.x, kH1.y, true),
                     HoleAt(3, kH2.x, kH2.y, true), HoleAt(4, kFree1.x, kFree1.y, false),
                     HoleAt(5, kFree2.x, kFree2.y, false)};
  step.ironModes = {PlateAt(0, 0, 0)};
  game::ZidudRopeModel rope;
  rope.s1 = 0;
  rope.s2 = 1;
  rope.l = 1;
  step.zidudRopeModel = {rope};
  game::StickyBombModel bomb;
  bomb.i = 0;
  bomb.t = 0;
  bomb.v = seconds;
  bomb.position = {0.2f, 0, 0};
  // The bomb is laid on at a tilt, so its count has a turn to cancel even before the plate moves.
  bomb.rotation = {0, 0, 30};
  step.stickyBombModels = {bomb};
  return step;
}

class StickyBombTest : public ElementsTest {
 public:
  game::ItemStickBombControl& bomb() { return *game::StickyBombManager::instance->listStickyBomb.at(0); }
  // Looked up afresh on each call and returned as a pointer, since null is the expected answer
  // once the rope has snapped.
  game::ZidudRopeItemControl* rope() { return game::ZidudRopeItemControl::Of(*hole(0).zidud); }
};

TEST_F(StickyBombTest, ItRidesItsPlateAndStopsCountingOnceThePlateHasLeftPlay) {
  Play(StickyStep(20));
  app().advance(1.2);  // the jump-in
  ASSERT_EQ(bomb().Status(), game::BoomStatus::Ready);
  EXPECT_EQ(bomb().transform().parent(), &plate(0).transform());
  MoveScrew(kH1, kFree1);
  MoveScrew(kH2, kFree2);
  app().advance(3);
  ASSERT_TRUE(plate(0).isTrigger) << "the plate was collected";
  EXPECT_FALSE(bomb().IsIronActive());
  // The count began at 20, so more than 10 left means the plate was collected long before the bomb
  // could go off.
  const float left = bomb().M_TimeRunning();
  EXPECT_GT(left, 10);
  app().advance(3);
  EXPECT_FLOAT_EQ(bomb().M_TimeRunning(), left) << "out of play it keeps its count";
  EXPECT_EQ(bomb().Status(), game::BoomStatus::Ready);
}

TEST_F(StickyBombTest, ItsCountStaysUprightWhileThePlateTurns) {
  Play(StickyStep(20));
  app().advance(1.2);
  MoveScrew(kH1, kFree1);  // the plate swings on one screw
  app().advance(0.5);
  EXPECT_NEAR(bomb().txtTimeCowDow->transform().rotation(), 0, 0.01f);
  // Makes the upright check meaningful: the plate really has turned while the text stayed level.
  EXPECT_GT(std::abs(plate(0).transform().rotation()), 5);
}

TEST_F(StickyBombTest, ItsBlastSnapsEveryScrewRopeAndTheReviveTiesThemAgain) {
  Play(StickyStep(2));
  game::FormGame& screen = *game::UIManager::instance->formGame;
  ASSERT_NE(rope(), nullptr);
  // 1.2 s of jump-in and the 2 s count make 3.2 s.
  app().advance(3.2);
  ASSERT_EQ(bomb().Status(), game::BoomStatus::Explosion);
  EXPECT_EQ(rope(), nullptr) << "the rope far from the bomb snapped too";
  EXPECT_FALSE(screen.isBlockPlay);
  app().advance(3.2);
  EXPECT_TRUE(screen.isBlockPlay) << "the bomb-loss popup holds the level 3 s after the blast";

  screen.ReviveBomb(&bomb().gameObject());
  EXPECT_EQ(bomb().Status(), game::BoomStatus::Ready);
  // Read before time advances again, so the fresh count is still exactly 30.
  EXPECT_FLOAT_EQ(bomb().M_TimeRunning(), 30) << "a time sticky bomb is revived with 30 s";
  // The rope is not tied again at once, so the undo gets a moment to finish.
  app().advance(0.2);
  EXPECT_NE(rope(), nullptr) << "the revive's undo brings the rope back";
  EXPECT_FALSE(bomb().IsWarning()) << "it warns again at 10";
}

}  // namespace
}  // namespace nembrix::testing
