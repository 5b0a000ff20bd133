// A board key opens its locked hole 1 s after a falling plate touches it.

#include "engine/physics/collider2d.h"
#include "game/board/key.h"
#include "game/board/zidud.h"
#include "tests/game/level/board_fixture.h"

namespace nembrix::testing {
namespace {

TEST_F(BoardTest, AFallingPlateTouchingAKeyOpensItsHoleOneSecondLater) {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(1, 2, 3, true), HoleAt(2, -2, 3, false)};
  step.holeModels[0].hasLock = true;
  // A plate with no screw right on the key: it falls through it once the step is ready.
  step.ironModes = {PlateAt(1, 0, 0)};
  game::KeyModel key;
  key.holeId = 1;
  key.transModel.position = {0, -0.2f, 0};
  step.keyModels = {key};
  WriteLevel("LevelData_0", TwoSteps(step));
  Start();
  manager().LoadlevelPool(0);
  ASSERT_TRUE(StepUntil(app(), [this] { return manager().currentLevel.exists(); }));
  game::Key& k = *root().keys.at(0);
  EXPECT_FALSE(k.collider2->enabled()) << "nothing touches the key before the step is ready";
  EXPECT_FALSE(hole(0).zidud->gameObject().activeSelf()) << "a locked hole hides its screw";

  ASSERT_TRUE(StepUntil(app(), [&] { return k.isUnlock; }));
  app().advance(0.9);
  EXPECT_TRUE(hole(0).hasLock);
  app().advance(0.2);
  EXPECT_FALSE(hole(0).hasLock);
  EXPECT_FALSE(hole(0).loc.exists());
  EXPECT_TRUE(hole(0).zidud->gameObject().activeSelf());
  EXPECT_FALSE(k.gameObject().activeSelf()) << "the key went back to the builder's pool";
}

}  // namespace
}  // namespace nembrix::testing
