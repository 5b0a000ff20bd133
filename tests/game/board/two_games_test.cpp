// Two games built in one process keep their own board state: the step's
// ready flag, the unit pools and the element seams.

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "game/board/board_prefabs.h"
#include "game/board/simple_pool.h"
#include "game/elements/iron_overlay_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/ui/game_scene.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace {

using game::PoolType;
using game::SimplePool;
using nembrix::testing::StepUntil;
using nembrix::testing::TestApp;

// A bare spot of the first shipped level, away from every screw and hole.
constexpr engine::Vec2 kBareBoard{0, -6.5f};
// The touch effect goes back to its pool after a second.
constexpr double kEffectLife = 1.2;

// A game on the board scene alone (no start-up) with the first shipped level built.
std::unique_ptr<TestApp> BoardGame() {
  auto app = std::make_unique<TestApp>();
  app->ctx().scenes().Register("Game", game::BuildGameScene);
  app->ctx().scenes().LoadScene("Game");
  app->step();
  EXPECT_FALSE(game::CreateLevelManager::StepReady()) << "a new game's step is not ready before its build";
  game::LevelManager::instance->LoadlevelPool(0);
  EXPECT_TRUE(StepUntil(*app, game::CreateLevelManager::StepReady));
  return app;
}

TEST(TwoGames, AGameBuiltAfterAnotherStartsFromItsOwnBoardState) {
  std::unique_ptr<TestApp> first = BoardGame();
  ASSERT_TRUE(first->ctx().GetSubsystem<engine::Input>()->InjectTapWorld(kBareBoard));
  first->advance(kEffectLife);
  ASSERT_EQ(SimplePool::InactiveCount(first->ctx(), PoolType::TouchFX), 1u);
  first.reset();

  std::unique_ptr<TestApp> second = BoardGame();
  ASSERT_NE(game::IronOverlayManager::Instance(), nullptr);
  EXPECT_EQ(&game::IronOverlayManager::Instance()->context(), &second->ctx()) << "the second game's build used its own elements";
  EXPECT_EQ(SimplePool::InactiveCount(second->ctx(), PoolType::TouchFX), 0u) << "its pools start empty";
}

TEST(TwoGames, GamesSideBySideNeverHandOutEachOthersPooledUnits) {
  TestApp first, second;
  for (TestApp* app : {&first, &second}) game::RegisterBoardPrefabs(app->ctx());
  game::GameUnit* firstEffect = SimplePool::Spawn(first.ctx(), PoolType::TouchFX);
  ASSERT_NE(firstEffect, nullptr);
  SimplePool::Despawn(*firstEffect);

  game::GameUnit* secondEffect = SimplePool::Spawn(second.ctx(), PoolType::TouchFX);
  ASSERT_NE(secondEffect, nullptr);
  EXPECT_EQ(&secondEffect->context(), &second.ctx());
  EXPECT_EQ(SimplePool::InactiveCount(first.ctx(), PoolType::TouchFX), 1u);
  EXPECT_EQ(SimplePool::Spawn(first.ctx(), PoolType::TouchFX), firstEffect) << "the first game's unit waits for it";
}

}  // namespace
