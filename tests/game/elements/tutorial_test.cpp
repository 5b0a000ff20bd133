// The first-level tutorial on a built first level, driven by taps: the arrow
// over a screw, the ring on a free hole while the screw is lifted, back to the
// screw when it is dropped, gone after the first move.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/board/flinker.h"
#include "game/elements/tutorial.h"
#include "tests/game/elements/element_board_fixture.h"

namespace {

using nembrix::testing::HoleAt;
using nembrix::testing::PlateAt;

class TutorialTest : public nembrix::testing::ElementBoardTest {
 protected:
  // Holes 0 and 1 pin a plate; holes 2 and 3 are free.
  void PlayFirstLevel(bool freeHoles = true) {
    game::StageLevelModel step;
    step.holeModels = {HoleAt(0, -1, 0, true), HoleAt(1, 1, 0, true)};
    if (freeHoles) step.holeModels.insert(step.holeModels.end(), {HoleAt(2, -2, 3, false), HoleAt(3, 2, 3, false)});
    step.ironModes = {PlateAt(0, 0, 0, 2.8f, 0.8f)};
    Play(step);
    // The fixture plays without the tutorial; the first level of a fresh record gets it here.
    const game::Tutorial& settings = ctx().CreateGameObject("Template").AddComponent<game::Tutorial>();
    tutorial = &game::LevelManager::CopyComponent(settings, root().gameObject());
    tutorial->level = &root();
    app().step();
  }
  engine::Vec3 ArrowAt() { return tutorial->currentArrow->transform().position(); }
  engine::Ref<game::Tutorial> tutorial;
};

TEST_F(TutorialTest, TheArrowFollowsTheLiftedScrewToAFreeHoleAndBack) {
  PlayFirstLevel();
  ASSERT_TRUE(tutorial && tutorial->currentArrow);
  EXPECT_NEAR(ArrowAt().x, -1, 1e-3) << "over the first screw";
  EXPECT_FALSE(tutorial->currenStroke);
  EXPECT_TRUE(hole(0).zidud->flinker->enabled()) << "the screw flashes";
  EXPECT_TRUE(hole(0).zidud->flinker->isTut);

  TapHole(0);
  ASSERT_TRUE(tutorial->currenStroke) << "a ring on the free hole";
  EXPECT_NEAR(tutorial->currenStroke->transform().position().x, -2, 1e-3);
  EXPECT_NEAR(ArrowAt().x, -2, 1e-3);
  EXPECT_FALSE(hole(0).zidud->flinker->enabled());

  TapHole(0);  // dropped back in its own hole
  app().step();
  EXPECT_NEAR(ArrowAt().x, -1, 1e-3) << "back over the screw";
  EXPECT_FALSE(tutorial->currenStroke);

  engine::Ref<engine::GameObject> arrow = tutorial->currentArrow;
  TapHole(1);
  TapHole(3);
  app().step();
  EXPECT_FALSE(tutorial) << "removed after the first move";
  EXPECT_FALSE(arrow);
}

TEST_F(TutorialTest, WithNoFreeHoleTheArrowStaysAndNoRingShows) {
  PlayFirstLevel(false);
  TapHole(0);
  EXPECT_FALSE(tutorial->currenStroke);
  EXPECT_NEAR(ArrowAt().x, -1, 1e-3);
}

TEST_F(TutorialTest, OnlyTheFirstLevelOfAFreshRecordGetsIt) {
  struct Case {
    int level;
    bool step2;
    bool shown;
  };
  for (const Case c : {Case{0, false, true}, Case{0, true, false}, Case{1, false, false}}) {
    SCOPED_TRACE(c.level);
    WriteLevel("LevelData_" + std::to_string(c.level), TwoSteps(game::StageLevelModel{}));
    Start();
    app().step();
    auto data = std::make_shared<game::SaveData>();
    data->level = c.level;
    data->isNextLevel = c.step2;
    ctx().CreateGameObject("DataManager").AddComponent<game::DataManager>().dataSaved = data;
    ASSERT_TRUE(BuildSaved());
    EXPECT_EQ(root().gameObject().GetComponent<game::Tutorial>() != nullptr, c.shown);
    game::Level& board = root();
    builder().DespamAllItem();
    app().step();
    EXPECT_EQ(board.gameObject().GetComponent<game::Tutorial>(), nullptr) << "it ends with its step";
  }
}

}  // namespace
