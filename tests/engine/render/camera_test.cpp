/*
 * Checks the orthographic camera on a 360 x 640 screen: conversion between world and screen
 * points, and the choice of the main camera. Each test starts from a new TestApp and places its
 * cameras through AddCamera. The parameterized test runs both conversions there and back; a fixed
 * example then pins absolute positions, since a shift made by one conversion and undone by the
 * other would pass a round trip.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class CameraTest : public ::testing::Test {
 protected:
  // Leaves the object untagged, so a test that needs the main camera tag sets it itself.
  engine::Camera& AddCamera(const char* name, Vec3 position, float size, float rotation = 0) {
    engine::GameObject& go = t.ctx().CreateGameObject(name);
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    auto& camera = go.AddComponent<engine::Camera>();
    camera.orthographicSize = size;
    return camera;
  }
  TestApp t;  // 360 x 640 screen
};

struct RoundTripCase {
  const char* name;
  Vec3 cameraPosition;
  float size;
  float rotation;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CameraRoundTrip, ScreenToWorldUndoesWorldToScreen) {
  const RoundTripCase& c = GetParam();
  const engine::Camera& camera = AddCamera("Camera", c.cameraPosition, c.size, c.rotation);
  for (const Vec2 world : {Vec2{0, 0}, Vec2{1.5f, -2.25f}, Vec2{-3, 4}, Vec2{10, 10}}) {
    const Vec3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world));
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
  }
  // Pixels are finer than units, hence the looser tolerance: at size 5 a unit is 640 / (2 x 5) =
  // 64 pixels, so a world error of 1e-4 is already 0.0064 of a pixel.
  for (const Vec2 screen : {Vec2{0, 0}, Vec2{180, 320}, Vec2{359, 639}}) {
    const Vec3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen));
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
  }
}

// GoogleTest puts each case's name into the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CameraRoundTrip,
                         ::testing::Values(RoundTripCase{"AtOrigin", {0, 0, -10}, 5, 0},
                                           RoundTripCase{"Moved", {2, 0.25f, -10}, 6, 0},
                                           RoundTripCase{"Rotated", {0, 0, -10}, 5.25f, -7},
                                           RoundTripCase{"Wide", {-1, 3, -10}, 100, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, TheScreenCentreIsTheCameraAndTheTopEdgeIsItsSize) {
  const engine::Camera& camera = AddCamera("Camera", {1, 2, -10}, 6);
  const Vec3 centre = camera.ScreenToWorldPoint(Vec2{180, 320});
  EXPECT_NEAR(centre.x, 1, 1e-5f);
  EXPECT_NEAR(centre.y, 2, 1e-5f);
  EXPECT_NEAR(centre.z, -10, 1e-5f);
  // The corner is half a view away from the camera at (1, 2): 6 up gives y 8, and 6 x 360 / 640 =
  // 3.375 to the left gives x -2.375.
  const Vec3 topLeft = camera.ScreenToWorldPoint(Vec2{0, 0});
  EXPECT_NEAR(topLeft.y, 2 + 6, 1e-5f);            // y goes down on screen
  EXPECT_NEAR(topLeft.x, 1 - 6 * 360.f / 640, 1e-5f);  // half width = size x aspect
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(engine::Camera::main(t.ctx()), nullptr);
  engine::Camera& plain = AddCamera("Plain", {0, 0, -10}, 5);
  EXPECT_EQ(engine::Camera::main(t.ctx()), &plain);
  engine::Camera& tagged = AddCamera("Tagged", {0, 0, -10}, 5);
  tagged.gameObject().SetTag(engine::kMainCameraTag);
  EXPECT_EQ(engine::Camera::main(t.ctx()), &tagged);
  // Disabling outweighs the tag: the choice falls back to the untagged camera that is still
  // enabled.
  tagged.SetEnabled(false);
  EXPECT_EQ(engine::Camera::main(t.ctx()), &plain);
}

}  // namespace
}  // namespace nembrix::testing
