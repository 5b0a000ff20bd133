/*
 * Exercises loading scenes by name, building prefabs and finding components by type. The fixture
 * registers two scenes whose builders each create one object with a telling name, so looking that
 * object up shows which scene is live. A load of a known scene takes effect in a later step, so
 * the tests ask for it, step the app and then look.
 */
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_app.h"

namespace {

using engine::Context;

// The app comes first because the scene manager reference is taken from it. `builds` counts runs
// of the Home builder alone.
struct SceneTest : ::testing::Test {
  nembrix::testing::TestApp t;
  engine::SceneManager& scenes = t.ctx().scenes();
  int builds = 0;
  SceneTest() {
    scenes.Register("Home", [this](Context& c) {
      ++builds;
      c.CreateGameObject("home");
    });
    scenes.Register("Game", [](Context& c) { c.CreateGameObject("game"); });
  }
};

TEST_F(SceneTest, HeldActivationWaitsAtNinetyPercent) {
  auto op = scenes.LoadSceneAsync("Home");
  op->allowSceneActivation = false;
  // However many frames pass, a held load stays at 0.9 and builds no objects; one step after
  // release completes it.
  t.step(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(t.ctx().Find("home"), nullptr);
  op->allowSceneActivation = true;
  t.step(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(t.ctx().Find("home"), nullptr);
  EXPECT_EQ(scenes.NameOf(scenes.activeScene()), "Home");
}

TEST_F(SceneTest, ActiveSceneChangedAndReload) {
  std::vector<std::string> changes;
  scenes.activeSceneChanged.Add([&](engine::Scene, engine::Scene now) { changes.emplace_back(scenes.NameOf(now)); });
  scenes.LoadScene("Home");
  t.step(1);
  scenes.ReloadActiveScene();
  t.step(1);
  scenes.LoadScene("Game");
  t.step(1);
  // A reload raises the event too, though the name is unchanged, and runs the builder again: Home
  // is built twice.
  EXPECT_EQ(changes, (std::vector<std::string>{"Home", "Home", "Game"}));
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(t.ctx().Find("home"), nullptr) << "a load replaces the scene";
  EXPECT_NE(t.ctx().Find("game"), nullptr);
}

TEST_F(SceneTest, AnUnknownSceneFailsClearly) {
  auto op = scenes.LoadSceneAsync("Nowhere");
  // The failure is known at once, without a step, and the error names the scene. The plain load
  // below leaves the active scene as it was.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_NE(op->error().find("Nowhere"), std::string::npos);
  scenes.LoadScene("Nowhere");
  t.step(1);
  EXPECT_EQ(scenes.NameOf(scenes.activeScene()), "Untitled");
}

TEST_F(SceneTest, PrefabsBuildFreshWiredCopies) {
  struct Counter : engine::Component {
    engine::Transform* label = nullptr;
  };
  t.ctx().prefabs().Register("Row", [](Context& c) -> engine::GameObject& {
    auto& row = c.CreateGameObject("Row");
    // The label is created under this row, so the stored pointer leads to the copy's own child and
    // not to one shared between copies.
    auto& label = c.CreateGameObject("Label", &row.transform());
    row.AddComponent<Counter>().label = &label.transform();
    return row;
  });
  auto& parent = t.ctx().CreateGameObject("List");
  auto& a = t.ctx().Instantiate("Row", &parent.transform());
  auto& b = t.ctx().Instantiate("Row", &parent.transform());
  EXPECT_NE(&a, &b);
  EXPECT_EQ(a.GetComponent<Counter>()->label->parent(), &a.transform());
  // Counts direct children: the two rows, not the labels beneath them.
  EXPECT_EQ(parent.transform().childCount(), 2);
  EXPECT_THROW(t.ctx().Instantiate("Missing"), std::invalid_argument);
}

TEST_F(SceneTest, FindObjectOfTypeSeesActiveObjectsUnlessAsked) {
  struct Marker : engine::Component {};
  auto& hidden = t.ctx().CreateGameObject("hidden");
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  EXPECT_EQ(t.ctx().FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(t.ctx().FindObjectOfType<Marker>(/*includeInactive=*/true), nullptr);
  t.ctx().CreateGameObject("shown").AddComponent<Marker>();
  // The hidden object still carries a Marker, so a count of 1 shows that the list skips inactive
  // objects as well.
  EXPECT_EQ(t.ctx().FindObjectsOfType<Marker>().size(), 1u);
}

}  // namespace
