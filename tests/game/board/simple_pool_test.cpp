// The board's pool by kind: what a collecting pool has handed out, what a
// pool that keeps no such set holds, and a kind without a template.

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "game/board/hole_in_iron.h"
#include "game/board/simple_pool.h"
#include "tests/game/level/board_fixture.h"

namespace nembrix::testing {
namespace {

using game::PoolType;
using game::SimplePool;

class SimplePoolTest : public BoardTest {};

TEST_F(SimplePoolTest, ACollectingPoolKnowsWhatItHasHandedOutAndAReturnIsCountedOnce) {
  Start();
  const struct {
    const char* name;
    bool collect;
    std::size_t outWhileTaken;
  } cases[] = {{"a collecting pool", true, 2}, {"a pool that keeps no set", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PoolType kind = c.collect ? PoolType::Lock : PoolType::AdsHole;
    SimplePool::Preload(ctx(), kind, 3, nullptr, c.collect);
    EXPECT_EQ(SimplePool::InactiveCount(ctx(), kind), 3u);
    EXPECT_EQ(SimplePool::ActiveCount(ctx(), kind), 0u);
    game::GameUnit* first = SimplePool::Spawn(ctx(), kind);
    game::GameUnit* second = SimplePool::Spawn(ctx(), kind);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(SimplePool::ActiveCount(ctx(), kind), c.outWhileTaken);
    SimplePool::Despawn(*first);
    SimplePool::Despawn(*first);  // already back: not queued twice
    EXPECT_EQ(SimplePool::InactiveCount(ctx(), kind), 2u);
    EXPECT_EQ(SimplePool::ActiveCount(ctx(), kind), c.collect ? 1u : 0u);
    const std::size_t objects = ctx().objectCount();
    SimplePool::Preload(ctx(), kind, 2, nullptr);
    EXPECT_EQ(SimplePool::InactiveCount(ctx(), kind), 2u);
    EXPECT_EQ(ctx().objectCount(), objects) << "a preload reuses what is queued before making copies";
  }
}

TEST_F(SimplePoolTest, AKindWithoutATemplateHasNoneAndSpawnsNothing) {
  Start();
  ASSERT_NE(SimplePool::GetTemplateByType(ctx(), PoolType::Lock), nullptr);
  EXPECT_EQ(*SimplePool::GetTemplateByType(ctx(), PoolType::Lock), "Lock");
  EXPECT_EQ(SimplePool::GetTemplateByType(ctx(), PoolType::HoleInBoard), nullptr);
  EXPECT_EQ(SimplePool::Spawn(ctx(), PoolType::HoleInBoard), nullptr);
}

}  // namespace
}  // namespace nembrix::testing
