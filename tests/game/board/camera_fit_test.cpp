// The board camera: the size rule for the screen and the step's board, and the
// second step's swoop ending where the first step's view was.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/board/cam_control.h"
#include "tests/game/level/board_fixture.h"

namespace {

using nembrix::testing::BoardTest;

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
