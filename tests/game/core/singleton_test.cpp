/*
 * Checks which object counts as the current instance of a manager, and for how long. A
 * component-based manager is replaced by a later one and can outlive its scene when flagged; an
 * on-demand one is created by its first access. Instances are checked after a step, which lets
 * creation, destruction and scene loads take effect.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "game/core/singleton_component.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

class Manager : public SingletonComponent<Manager> {};
class OnDemand : public Singleton<OnDemand> {};

TEST(SingletonComponent, ALaterObjectBecomesTheInstanceAndTheEarlierStays) {
  nembrix::testing::TestApp t;
  Manager& first = t.ctx().CreateGameObject("first").AddComponent<Manager>();
  Manager& second = t.ctx().CreateGameObject("second").AddComponent<Manager>();
  t.step(1);
  EXPECT_EQ(Manager::instance.get(), &second);
  EXPECT_TRUE(engine::Ref<Manager>(first)) << "the earlier one is not destroyed";
  // The first manager is still alive, yet the instance does not fall back to it: once the current
  // one is gone, none exists.
  t.ctx().Destroy(second.gameObject());
  t.step(1);
  EXPECT_FALSE(Manager::Exists());
}

TEST(SingletonComponent, DontDestroySettingKeepsItAcrossScenes) {
  nembrix::testing::TestApp t;
  t.ctx().scenes().Register("First", [](engine::Context& c) {
    // The flag is set while the scene is being built, before any later load could remove the
    // object.
    c.CreateGameObject("kept").AddComponent<Manager>().isDontDestroy = true;
  });
  // This scene builds nothing, so an instance found after loading it can only be the one from the
  // first scene.
  t.ctx().scenes().Register("Second", [](engine::Context&) {});
  t.ctx().scenes().LoadScene("First");
  t.step(1);
  ASSERT_TRUE(Manager::Exists());
  t.ctx().scenes().LoadScene("Second");
  t.step(2);
  EXPECT_TRUE(Manager::Exists());
}

TEST(Singleton, CreatesOneNamedObjectOnFirstUseAndKeepsIt) {
  nembrix::testing::TestApp t;
  OnDemand& a = OnDemand::Ins(t.ctx());
  OnDemand& b = OnDemand::Instance(t.ctx());
  EXPECT_EQ(&a, &b);
  // The object is named after the full type, so moving or renaming the class changes this text.
  EXPECT_EQ(a.gameObject().name(), "game::(anonymous namespace)::OnDemand (Singleton)");
}

}  // namespace
}  // namespace game
