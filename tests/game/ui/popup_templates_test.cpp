/*
 * Turns registered popup prefabs into live popups and checks where each copy lands, whether it is
 * reused and how popups stack. The fixture registers two empty popup kinds in a plain test app; a
 * test then loads a scene, steps so that its objects exist, and fills a manager's template list by
 * hand. Popups are asked for either from the manager or through the popup's own static accessor.
 * The managers are reached through static instances, so loading and stepping must come before
 * their use. The last test instead launches the whole game twice on one data directory to reach
 * Home.
 */
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/popups/singleton_popup.h"
#include "game/ui/scenes.h"
#include "game/ui/views/home_config_data.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace game {

// Two empty kinds are enough: templates are told apart by type, and a second type gives a lookup
// something it has to pass over.
class PopupSystemInBox final : public XEOPlugins::SingletonPopup<PopupSystemInBox> {};
class PopupSystemGameItems final : public XEOPlugins::SingletonPopup<PopupSystemGameItems> {};

namespace {

using XEOPlugins::HomePopupController;
using XEOPlugins::InGamePopupController;
using XEOPlugins::PopupManager;
using XEOPlugins::PopupTemplate;

// Prefabs of the two popup kinds, built where they are instantiated.
template <class T>
void RegisterPopupPrefab(engine::Context& ctx, const char* name) {
  // The lambda keeps the pointer, not the text, and runs at instantiation, so `name` must outlive
  // the registration. The string literals passed here do.
  ctx.prefabs().Register(name, [name](engine::Context& c) -> engine::GameObject& {
    engine::GameObject& object = engine::CreateUiElement(c, name, nullptr).gameObject();
    object.AddComponent<T>();
    return object;
  });
}

class PopupTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPopupPrefab<PopupSystemInBox>(ctx(), "InBox");
    RegisterPopupPrefab<PopupSystemGameItems>(ctx(), "GameItems");
  }
  engine::Context& ctx() { return app.ctx(); }

  nembrix::testing::TestApp app;
};

TEST_F(PopupTemplateTest, TheFirstTemplateOfTheKindIsCopiedUnderItsParent) {
  ctx().scenes().LoadScene(SceneName(Scene::Loading));
  app.step();
  PopupManager* manager = PopupManager::Instance();
  ASSERT_NE(manager, nullptr);
  // The wanted kind stands second, so the lookup has to match by type and cannot simply take the
  // front entry.
  manager->templates = {PopupTemplate::Of<PopupSystemGameItems>("GameItems"),
                        PopupTemplate::Of<PopupSystemInBox>("InBox")};

  PopupSystemInBox* inbox = manager->CheckInstancePopupPrebab<PopupSystemInBox>();
  ASSERT_NE(inbox, nullptr);
  EXPECT_EQ(inbox->transform().parent(), manager->parent.get());
  // Sort order counts from zero, so with three children the newest sorts at 2. The count is read
  // after the copy was added.
  EXPECT_EQ(inbox->SortOrder(), manager->parent->childCount() - 1) << "a new copy is its parent's last child";
  EXPECT_NE(manager->CheckInstancePopupPrebab<PopupSystemInBox>(), inbox) << "every call makes a new copy";

  manager->templates.clear();
  EXPECT_EQ(manager->CheckInstancePopupPrebab<PopupSystemInBox>(), nullptr) << "no template: nothing is made";
}

TEST_F(PopupTemplateTest, ASingletonPopupIsFoundElseCopiedFromTheManagersTemplateAndShowsAsAnOverlay) {
  ctx().scenes().LoadScene(SceneName(Scene::Loading));
  app.step();
  PopupManager& manager = *PopupManager::Instance();
  // Asked before any template is set, because a successful call would leave a popup for later
  // calls to find. The null result is not remembered: the same call succeeds below.
  EXPECT_EQ(PopupSystemInBox::Instance(ctx()), nullptr) << "none in the scene and no template";

  manager.templates = {PopupTemplate::Of<PopupSystemInBox>("InBox"),
                       PopupTemplate::Of<PopupSystemGameItems>("GameItems")};
  PopupSystemInBox* inbox = PopupSystemInBox::Instance(ctx());
  ASSERT_NE(inbox, nullptr);
  EXPECT_EQ(PopupSystemInBox::Instance(ctx()), inbox) << "kept";

  PopupSystemGameItems* items = PopupSystemGameItems::Instance(ctx());
  inbox->Show();
  items->Show();
  EXPECT_TRUE(inbox->IsShowed());
  EXPECT_TRUE(items->IsShowed());
  EXPECT_TRUE(items->IsOverlay());
  // Neither Show closed the other popup, so both stand on the stack.
  EXPECT_EQ(manager.popupStacks->size(), 2u);
}

TEST_F(PopupTemplateTest, WithoutAHomeControllerTheResourceIsLoadedKeptAndNamed) {
  ctx().scenes().LoadScene(SceneName(Scene::Loading));
  app.step();
  // Read through mInstance because Instance() would itself load the controller and hide that the
  // Loading scene has none.
  ASSERT_EQ(HomePopupController::mInstance.get(), nullptr);
  HomePopupController* home = HomePopupController::Instance(ctx());
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->gameObject().name(), "[PopupManager]");
  EXPECT_EQ(HomePopupController::Instance(ctx()), home);

  home->templates = {PopupTemplate::Of<PopupSystemGameItems>("GameItems")};
  PopupSystemGameItems* items = HomePopupController::CreateNewInstance2<PopupSystemGameItems>(ctx());
  ASSERT_NE(items, nullptr);
  // This way of creating uses parent2, unlike the popup manager's lookup in the first test, which
  // uses parent.
  EXPECT_EQ(items->transform().parent(), home->parent2.get());

  ctx().scenes().LoadScene(SceneName(Scene::Game));
  app.step(2);
  EXPECT_EQ(HomePopupController::mInstance.get(), home) << "it survives scene loads";
  EXPECT_NE(PopupManager::Instance(), nullptr) << "so does the popup manager";
}

TEST_F(PopupTemplateTest, TheNewestPopupManagerWinsAndDestroysThePrevious) {
  ctx().scenes().LoadScene(SceneName(Scene::Loading));
  app.step();
  // Held as a Ref so that exists() can still be asked once the object is destroyed.
  engine::Ref<PopupManager> first = PopupManager::Instance();
  AddScenePopups(ctx(), Scene::Loading);
  app.step();
  EXPECT_FALSE(first.exists());
  EXPECT_NE(PopupManager::Instance(), nullptr);
}

TEST_F(PopupTemplateTest, TheGameScenePlacesItsControllerAndRegistry) {
  ctx().scenes().LoadScene(SceneName(Scene::Loading));
  app.step();
  ctx().scenes().LoadScene(SceneName(Scene::Game));
  app.step(2);
  InGamePopupController* game = InGamePopupController::Instance();
  ASSERT_NE(game, nullptr);
  EXPECT_NE(LoadPopupHomeManager::Instance(), nullptr);
  game->templates = {PopupTemplate::Of<PopupSystemInBox>("InBox")};
  EXPECT_NE(InGamePopupController::CreateNewInstance<PopupSystemInBox>(), nullptr);
}

TEST(ScenePopupLayers, TheHomeScenePlacesItsControllerRegistryAndSettings) {
  nembrix::testing::TempDir dir;
  auto launch = [&dir] {
    nembrix::testing::TestAppOptions options;
    options.startGame = true;
    options.dataDir = dir.path();
    return std::make_unique<nembrix::testing::TestApp>(std::move(options));
  };
  auto inScene = [](nembrix::testing::TestApp& app, Scene scene) {
    return StepUntil(app, [&app, scene] {
      return app.ctx().scenes().NameOf(app.ctx().scenes().activeScene()) == SceneName(scene);
    });
  };
  // A fresh data directory opens on Game and only the next launch opens on Home, so the first
  // launch exists just to leave its record behind. It is reset before the second starts, so the
  // two never share the directory.
  auto first = launch();
  ASSERT_TRUE(inScene(*first, Scene::Game));
  first.reset();
  auto second = launch();
  ASSERT_TRUE(inScene(*second, Scene::Home));

  HomePopupController* home = HomePopupController::mInstance.get();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->gameObject().scene(), second->ctx().scenes().activeScene()) << "placed in the Home scene";
  EXPECT_NE(LoadPopupHomeManager::Instance(), nullptr);
  ASSERT_NE(HomeConfigData::Instance(), nullptr);
  EXPECT_EQ(HomeConfigData::Instance()->allProgressTarget.size(), 5u);
}

}  // namespace
}  // namespace game
