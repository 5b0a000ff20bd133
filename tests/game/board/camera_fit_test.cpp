// The board camera: the size rule for the screen and the step's board, the
// step's whole board kept between the level HUD's top controls and booster
// bar, and the second step's swoop ending where the first step's view was.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/board/board_band.h"
#include "game/board/cam_control.h"
#include "game/core/game_config.h"
#include "game/level/step_extent.h"
#include "tests/game/level/board_fixture.h"

namespace {

using nembrix::testing::BoardTest;
using nembrix::testing::HoleAt;
using nembrix::testing::PlateAt;

// Where a world height lands on a screen of `height` pixels under the view (pixels, y down).
float ScreenY(const game::BoardView& view, float height, float worldY) {
  return height / 2 - (worldY - view.y) * height / (2 * view.size);
}

TEST(CameraFit, TheBoardIsCentredInTheBandAndWidensTheViewOnlyWhenItMust) {
  struct Case {
    const char* what;
    engine::Bounds2 board;
    game::ScreenBand band;
    float least;
    float size;  // 0: the board's height fills the band exactly
  };
  const Case cases[] = {
      {"a small board keeps the screen rule's size", {{-2, -2}, {2, 2}}, {96, 552}, 5.25f, 5.25f},
      {"a tall board fills the band", {{-2.7f, -4.5f}, {2.7f, 4.5f}}, {96, 552}, 5.25f, 0},
      {"a board off centre is centred", {{-1, -4}, {1, 1}}, {96, 552}, 5.25f, 5.25f},
      {"a lifted booster bar narrows the band", {{-2.7f, -4.5f}, {2.7f, 4.5f}}, {96, 502}, 5.25f, 0},
      {"a wide board fills the screen's width", {{-4, -1}, {4, 1}}, {96, 552}, 5.25f, (4 + game::kBoardClearance) * 640 / 360.f},
  };
  const engine::ScreenSize screen{360, 640};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const game::BoardView view = game::FitBoardInBand(c.board, c.band, screen, c.least);
    const float top = ScreenY(view, 640, c.board.max.y + game::kBoardClearance);
    const float bottom = ScreenY(view, 640, c.board.min.y - game::kBoardClearance);
    EXPECT_GE(top, c.band.top - 1e-3f);
    EXPECT_LE(bottom, c.band.bottom + 1e-3f);
    EXPECT_NEAR(top - c.band.top, c.band.bottom - bottom, 1e-3f) << "centred in the band";
    if (c.size > 0)
      EXPECT_NEAR(view.size, c.size, 1e-3f);
    else
      EXPECT_NEAR(bottom - top, c.band.bottom - c.band.top, 1e-3f);
  }
}

TEST(CameraFit, TheStepsExtentHoldsEveryHoleRingAndTurnedPlate) {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(1, 2.1f, -3.68f, false), HoleAt(2, -1, 1, true)};
  game::IronMode bar = PlateAt(1, 0, 2, 4, 1);
  bar.transModel.rotation.z = 90;  // stands 4 high, 1 wide
  step.ironModes = {bar};
  const engine::Bounds2 box = game::StepExtent(step);
  EXPECT_NEAR(box.min.x, -1.3f, 1e-4f) << "the left hole's ring";
  EXPECT_NEAR(box.max.x, 2.4f, 1e-4f);
  EXPECT_NEAR(box.min.y, -3.98f, 1e-4f) << "the low hole's ring";
  EXPECT_NEAR(box.max.y, 4, 1e-4f) << "the turned plate's top";
}

// A step whose lowest hole lies where the booster bar stood under the screen rule's view.
class BoardBetweenBars : public BoardTest {
 protected:
  void PlayLowHoles() {
    game::StageLevelModel step;
    step.templateId = 1;
    step.holeModels = {HoleAt(1, -0.5f, 4, true), HoleAt(2, 0.5f, 4, true), HoleAt(3, 2.1f, -3.68f, false),
                       HoleAt(4, -2.1f, -4.2f, false)};
    step.ironModes = {PlateAt(1, 0, 4, 2, 0.8f)};
    WriteLevel("LevelData_0", TwoSteps(step));
    Start();
    ASSERT_TRUE(BuildReady(0));
  }
  // The screen row of a hole under the camera now.
  float RowOf(std::size_t i) {
    return game::CamControl::instance->cam->WorldToScreenPoint(hole(i).transform().position()).y;
  }
  game::ScreenBand Band() {
    const game::CamControl& fit = *game::CamControl::instance;
    return *game::BandBetween(fit.hudAbove, fit.hudBelow, fit.cam->pixelSize());
  }
};

TEST_F(BoardBetweenBars, EveryHoleLiesBetweenTheTopControlsAndTheBoosterBarAlsoWhenTheBarRises) {
  PlayLowHoles();
  const game::CamControl& fit = *game::CamControl::instance;
  // A marketing build's cheat buttons on the bar count too: the board keeps clear of them.
  ASSERT_EQ(fit.hudBelow.size(), game::GameConfig::isMkt ? 4u : 1u) << "the HUD hands its booster bar to the camera";
  ASSERT_FALSE(fit.hudAbove.empty());
  const game::ScreenBand band = Band();
  EXPECT_GT(band.top, 60) << "under the pause button, the clock and the gold";
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_GT(RowOf(i), band.top) << "hole " << i;
    EXPECT_LT(RowOf(i), band.bottom) << "hole " << i;
  }

  // A banner below lifts the bar: the board follows at the next frame.
  engine::RectTransform& bar = *fit.hudBelow.front();
  bar.SetAnchoredPosition(bar.anchoredPosition() + engine::Vec2{0, 50});
  app().step();
  const game::ScreenBand lifted = Band();
  EXPECT_NEAR(lifted.bottom, band.bottom - 50, 1e-3f);
  EXPECT_LT(RowOf(3), lifted.bottom) << "the lowest hole stays above the lifted bar";
  EXPECT_LT(RowOf(2), lifted.bottom);

  // A hidden HUD frees no room: the board keeps its view.
  const float size = fit.cam->orthographicSize;
  const float row = RowOf(3);
  bar.transform().parent()->gameObject().SetActive(false);
  app().step();
  EXPECT_EQ(fit.cam->orthographicSize, size);
  EXPECT_EQ(RowOf(3), row);
}

TEST(CameraFit, TheSizeFollowsTheScreenWithinItsFloor) {
  struct Case {
    float width, height;
    bool closer;
    float size;
  };
  const Case cases[] = {
      {1080, 1920, false, 6},     // 3 / 1080 x 1920 = 5.33, raised to 6
      {1080, 1920, true, 5.25f},  // 2.75 / 1080 x 1920 = 4.89, raised to 5.25
      {1080, 2640, false, 7.333f},
      {10, 1000, false, 100},     // capped
  };
  for (const Case& c : cases)
    EXPECT_NEAR(game::CamControl::FitSize(c.width, c.height, c.closer), c.size, 1e-3) << c.width << "x" << c.height;
}

TEST_F(BoardTest, TheEnlargementIsCappedAtHalfAndStepTwoEndsWhereStepOneWasSeen) {
  Start();
  game::CamControl& fit = *game::CamControl::instance;
  engine::Camera& camera = *fit.cam;

  fit.CheckCam(0, false);
  const float plain = camera.orthographicSize;
  const engine::Vec3 stepOneView = camera.transform().position();
  fit.CheckCam(0.8f, false);
  EXPECT_NEAR(camera.orthographicSize, plain * 1.5f, 1e-4) << "0.8 enlarges by half, not by 0.8";

  fit.CheckCam(0, true);
  app().advance(0.35f);
  EXPECT_LT(camera.transform().position().x, stepOneView.x - 1) << "the board swings in from the left";
  app().advance(1.5f);
  const engine::Vec3 stepTwoView = camera.transform().position();
  EXPECT_NEAR(stepTwoView.x, stepOneView.x, 1e-3);
  EXPECT_NEAR(stepTwoView.y, stepOneView.y, 1e-3);
  EXPECT_NEAR(camera.transform().rotation(), 0, 1e-3) << "the wobble settles";
}

}  // namespace
