// The scenes behind the screens on the real scenes: the workbench under the
// board is drawn before every board drawing, fills the camera's view however
// the camera is fitted, and has nothing a touch could land on.

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/board_backdrop.h"
#include "game/level/create_level_manager.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

// The view's corners lie inside the workbench's box.
void ExpectCovered(game::BoardBackdrop& backdrop) {
  const engine::Camera& camera = *backdrop.cam;
  const engine::Bounds2 bench = backdrop.bench->bounds();
  const engine::Vec3 middle = camera.transform().position();
  const float halfHeight = camera.orthographicSize, halfWidth = halfHeight * camera.aspect();
  EXPECT_LE(bench.min.x, middle.x - halfWidth + 1e-3f);
  EXPECT_GE(bench.max.x, middle.x + halfWidth - 1e-3f);
  EXPECT_LE(bench.min.y, middle.y - halfHeight + 1e-3f);
  EXPECT_GE(bench.max.y, middle.y + halfHeight - 1e-3f);
}

TEST(BoardScenery, TheWorkbenchLiesUnderTheBoardAndFillsTheView) {
  TestAppOptions options;
  options.startGame = true;
  TestApp app(std::move(options));
  ASSERT_TRUE(StepUntil(app, game::CreateLevelManager::StepReady));
  app.step(2);
  auto* backdrop = app.ctx().FindObjectOfType<game::BoardBackdrop>();
  ASSERT_TRUE(backdrop && backdrop->bench && backdrop->cam);

  const auto order = engine::CollectDrawOrder(app.ctx(), app.ctx().GetSubsystem<engine::Renderer2D>()->sortingLayers());
  ASSERT_GT(order.size(), 1u) << "the board is drawn";
  EXPECT_EQ(order.front(), backdrop->bench.get()) << "drawn before, so under, everything else";
  EXPECT_EQ(backdrop->gameObject().GetComponent<engine::Collider2D>(), nullptr);
  ExpectCovered(*backdrop);

  // The camera widens for a larger board and moves for the second step: the bench goes along.
  backdrop->cam->orthographicSize *= 1.7f;
  backdrop->cam->transform().SetPosition({0.5f, -3, 0});
  app.step(1);
  ExpectCovered(*backdrop);
}

}  // namespace
}  // namespace nembrix::testing
