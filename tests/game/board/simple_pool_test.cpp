// The board's pool by kind: what a collecting pool has handed out, what a
// pool that keeps no such set holds, a kind without a template, the "Pool"
// folder that fills in the kinds nobody registered, and the scene's filler.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "game/board/hole_in_iron.h"
#include "game/board/particle_pool.h"
#include "game/board/pool_controler.h"
#include "game/board/simple_pool.h"
#include "tests/game/level/board_fixture.h"

namespace nembrix::testing {
namespace {

using game::PoolType;
using game::SimplePool;

// Drives the pool's static calls against the context of a started board and reads the outcome back
// as queued and handed-out counts. Preload fills a kind's queue, Spawn takes from it and Despawn
// puts back, so each expected count follows from the calls before it. The context's object count
// tells a reuse from a fresh copy, because only a copy raises it.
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
    // Both passes share one context, so each needs its own kind; otherwise the second would meet
    // the pool the first had left.
    const PoolType kind = c.collect ? PoolType::TouchFX : PoolType::WoodDrop;
    const std::string prefab = c.collect ? "TouchFX" : "WoodClaimFX";
    SimplePool::Preload(ctx(), kind, prefab, 3, nullptr, c.collect);
    EXPECT_EQ(SimplePool::InactiveCount(ctx(), kind), 3u);
    EXPECT_EQ(SimplePool::ActiveCount(ctx(), kind), 0u);
    game::GameUnit* first = SimplePool::Spawn(ctx(), kind);
    game::GameUnit* second = SimplePool::Spawn(ctx(), kind);
    ASSERT_TRUE(first && second);
    // A pool without the set reports 0 although two units are out, so ActiveCount says nothing
    // about such a kind.
    EXPECT_EQ(SimplePool::ActiveCount(ctx(), kind), c.outWhileTaken);
    SimplePool::Despawn(*first);
    SimplePool::Despawn(*first);  // already back: not queued twice
    // Three queued, two taken and one returned leaves 2; a second entry for the same unit would
    // give 3 and let two callers receive it.
    EXPECT_EQ(SimplePool::InactiveCount(ctx(), kind), 2u);
    EXPECT_EQ(SimplePool::ActiveCount(ctx(), kind), c.collect ? 1u : 0u);
    const std::size_t objects = ctx().objectCount();
    // One unit is still out, but the queue already holds the 2 asked for, so no copy is needed.
    SimplePool::Preload(ctx(), kind, prefab, 2, nullptr);
    EXPECT_EQ(SimplePool::InactiveCount(ctx(), kind), 2u);
    EXPECT_EQ(ctx().objectCount(), objects) << "a preload reuses what is queued before making copies";
  }
}

TEST_F(SimplePoolTest, AKindNobodyPreloadedTakesItsTemplateFromThePoolFolderAndOneWithoutAnyGetsNothing) {
  Start();
  const std::string* ice = SimplePool::GetTemplateByType(ctx(), PoolType::IceZidud);
  ASSERT_NE(ice, nullptr) << "the scene's filler names no ice screw";
  EXPECT_EQ(*ice, "IceZidud");
  EXPECT_EQ(SimplePool::GetTemplateByType(ctx(), PoolType::HoleInBoard), nullptr);
  // Without a template Spawn answers null, so a caller has to check the result.
  EXPECT_EQ(SimplePool::Spawn(ctx(), PoolType::HoleInBoard), nullptr);
  SimplePool::Preload(ctx(), PoolType::BoomTime, "NoSuchPrefab", 2, nullptr);
  EXPECT_EQ(SimplePool::InactiveCount(ctx(), PoolType::BoomTime), 0u) << "a missing template makes no pool";
}

TEST_F(SimplePoolTest, TheScenesFillerPreloadsItsKindsAndEffectsOnceHoweverOftenItIsEnabled) {
  Start();
  game::PoolControler* filler = ctx().FindObjectOfType<game::PoolControler>();
  ASSERT_NE(filler, nullptr);
  for (int enabled = 1; enabled <= 2; ++enabled) {
    SCOPED_TRACE(enabled);
    EXPECT_GE(SimplePool::InactiveCount(ctx(), PoolType::Lock), 4u);
    EXPECT_GE(SimplePool::InactiveCount(ctx(), PoolType::AdsHole), 2u);
    // The exact count matters on the second pass: a filler that preloaded afresh when enabled
    // would leave 4.
    EXPECT_EQ(game::ParticlePool::InactiveCount(ctx(), "IronDestroyFX1"), 2u);
    ASSERT_NE(game::ParticlePool::TemplateOf(ctx(), game::ParticleType::Hit), nullptr);
    EXPECT_EQ(*game::ParticlePool::TemplateOf(ctx(), game::ParticleType::Hit), "IronDestroyFX1");
    const std::size_t objects = ctx().objectCount();
    filler->gameObject().SetActive(false);
    filler->gameObject().SetActive(true);
    EXPECT_EQ(ctx().objectCount(), objects) << "enabled again, it reuses what it made";
  }
  // Hit already maps to IronDestroyFX1, so registering TouchFX for it is refused.
  EXPECT_FALSE(game::ParticlePool::Shortcut(ctx(), game::ParticleType::Hit, "TouchFX")) << "one template a type";
}

}  // namespace
}  // namespace nembrix::testing
