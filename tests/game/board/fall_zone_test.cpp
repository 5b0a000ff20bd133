// The fall zone's strip: every plate entering it is counted once, whatever
// freed it and also while play is blocked; the net below it catches the rest.

#include "game/board/game_play.h"
#include "game/board/range_check_iron.h"
#include "tests/game/level/board_fixture.h"

namespace nembrix::testing {
namespace {

using game::RangeCheckIron;

class FallZoneTest : public BoardTest {
 protected:
  RangeCheckIron& zone() { return *RangeCheckIron::Instance(); }
  game::GamePlay& board() { return *game::GamePlay::instance; }

  // One 2 x 1 plate at the origin held still by two screws; a free hole far off.
  void StartPinned() {
    game::StageLevelModel step;
    step.templateId = 1;
    step.holeModels = {HoleAt(1, -0.6f, 0, true), HoleAt(2, 0.6f, 0, true), HoleAt(3, 2, 3, false)};
    step.ironModes = {PlateAt(7, 0, 0)};
    WriteLevel("LevelData_0", TwoSteps(step));
    Start();
  }
};

class FreedPlate : public FallZoneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FreedPlate, FallsIntoTheStripIsCountedOnceAndTheStepIsWon) {
  StartPinned();
  ASSERT_TRUE(BuildReady(0));
  board().blockPlay = GetParam();
  game::Iron& p = plate(0);
  p.FreeIron();
  ASSERT_TRUE(StepUntil(app(), [&p] { return p.isTrigger; }));
  EXPECT_GT(p.transform().position().y, game::Iron::kFloor) << "counted by the strip, above the net";
  EXPECT_EQ(zone().numberIron, 1);
  EXPECT_EQ(manager().objectLeft, 0);
  EXPECT_TRUE(zone().isWin || zone().isEndGame()) << "the win test ran on entry";
  ASSERT_TRUE(StepUntil(app(), [this] { return zone().isEndGame(); })) << "the step is won";
  app().step(60);
  EXPECT_EQ(zone().numberIron, 1) << "counted once";
  EXPECT_EQ(manager().objectLeft, 0);
}

INSTANTIATE_TEST_SUITE_P(PlayOpenOrBlocked, FreedPlate, ::testing::Bool());

TEST_F(FallZoneTest, APlateSwingingIntoTheStripIsCountedAtOnceButTheStepWaitsForItsScrew) {
  // A long bar hanging from one screw near its top reaches down into the strip.
  game::StageLevelModel step;
  step.templateId = 1;
  step.holeModels = {HoleAt(1, 0, -4.3f, true), HoleAt(2, 2, 3, false)};
  step.ironModes = {PlateAt(7, 0, -8.75f, 0.6f, 9.5f)};
  WriteLevel("LevelData_0", TwoSteps(step));
  Start();
  ASSERT_TRUE(BuildReady(0));
  game::Iron& p = plate(0);
  ASSERT_TRUE(StepUntil(app(), [&p] { return p.isTrigger; }));
  EXPECT_EQ(zone().numberIron, 1);
  app().step(120);
  EXPECT_EQ(zone().numberIron, 1);
  EXPECT_FALSE(zone().isWin);
  EXPECT_FALSE(zone().isEndGame()) << "a link still holds a screw";
}

TEST_F(FallZoneTest, WithTheRangeCheckOffTheStripCountsNothingAndTheNetMarksThePlateFallen) {
  StartPinned();
  ASSERT_TRUE(BuildReady(0));
  board().isAllowRangeCheck = false;
  game::Iron& p = plate(0);
  for (auto& link : p.screws_holes) link.hasZidud = false;
  ASSERT_TRUE(StepUntil(app(), [&p] { return p.isTrigger; }));
  EXPECT_LT(p.transform().position().y, game::Iron::kFloor);
  EXPECT_EQ(zone().numberIron, 0) << "the net earns no wood";
  EXPECT_EQ(manager().objectLeft, 0);
  EXPECT_TRUE(StepUntil(app(), [this] { return zone().isEndGame(); }));
}

}  // namespace
}  // namespace nembrix::testing
