// The hammer booster on the board: the pop-in and the tap guard, the aiming
// that blocks play and pauses the countdown, and the strike that breaks the
// chosen loose plate.

#include "engine/physics/rigidbody2d.h"
#include "game/board/level.h"
#include "game/board/object_shaker.h"
#include "game/board/range_check_iron.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {
namespace {

class HammerTest : public BoardControllerTest {
 protected:
  // A plate pinned by two screws up top and a loose plate held still below it.
  void PlayWithLoosePlate() {
    game::StageLevelModel step;
    step.templateId = 1;
    step.holeModels = {HoleAt(1, -0.6f, 2, true), HoleAt(2, 0.6f, 2, true), HoleAt(3, 2.2f, 3.5f, false)};
    step.ironModes = {PlateAt(7, 0, 2), PlateAt(8, 0, -1, 2, 1, 2)};
    Play(step);
    loose().rb->SetGravityScale(0);
    ASSERT_TRUE(StepUntil(app(), [this] { return loose().rb->bodyType() == engine::RigidbodyType2D::Dynamic; }));
    game::RangeCheckIron::Instance()->OnIronDropClaim.Add([this](int n) { claims += n; });
  }
  game::Iron& loose() { return plate(1); }
  void UseHammer() {
    boosters().usingHammer = true;
    root().UserBoosterHammer();
  }

  int claims = 0;
};

TEST_F(HammerTest, TheHammerAimsAfterItsPopInAndIgnoresTapsInItsFirstSixTenthsOfASecond) {
  PlayWithLoosePlate();
  game::Iron& target = loose();
  UseHammer();
  ASSERT_NE(game::ObjectShaker::Instance.get(), nullptr) << "a shaker is added for the hammer";
  EXPECT_FALSE(board().blockPlay);
  app().advance(0.55);
  EXPECT_TRUE(board().blockPlay) << "aiming";
  EXPECT_TRUE(screen().isPause) << "the countdown stops while aiming";
  Tap(0, -1);
  EXPECT_TRUE(board().blockPlay) << "a tap inside the guard is ignored";
  app().advance(0.1);
  Tap(0, 2);
  EXPECT_TRUE(board().blockPlay) << "a pinned plate is no target while a loose one remains";
  const int moves = board().countMove;
  Tap(0, -1);
  EXPECT_FALSE(board().blockPlay);
  EXPECT_FALSE(screen().isPause) << "the countdown runs again at the tap, before the strike";
  EXPECT_FALSE(boosters().usingHammer);
  EXPECT_EQ(board().countMove, moves + 1) << "a strike is a move";
  app().advance(0.75);
  EXPECT_TRUE(target.gameObject().activeSelf()) << "the impact comes 0.8 s after the tap";
  app().advance(0.2);
  EXPECT_FALSE(target.gameObject().activeSelf()) << "broken 0.1 s after the impact";
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(root().irons.size(), 1u);
  EXPECT_TRUE(plate(0).gameObject().activeSelf());
}

TEST_F(HammerTest, BreakingTheLastPlateWinsAQuarterSecondAfterTheBreak) {
  PlayWithLoosePlate();
  root().irons.erase(root().irons.begin());
  UseHammer();
  app().advance(0.7);
  Tap(0, -1);
  app().advance(1.05);
  EXPECT_FALSE(data().isNextLevel);
  app().advance(0.2);
  EXPECT_TRUE(data().isNextLevel) << "won";
}

}  // namespace
}  // namespace nembrix::testing
