// The plug-ins' popup kit: its open and close animations, the factory's
// templates and the four small popups.

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/server/plugin_popup_controller.h"
#include "game/server/plugin_popup_manager.h"
#include "game/server/plugin_popups.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scenes.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using game::XEOServerPlugins::PopupLoadingCtrl;
using game::XEOServerPlugins::PopupServerErrorCtrl;
using game::XEOServerPlugins::Common::PopupManager;
using game::XEOServerPlugins::Utils::PopupAction;
using game::XEOServerPlugins::Utils::PopupController;

class PluginPopupsTest : public ::testing::Test {
 protected:
  PluginPopupsTest() { game::AddScenePopups(ctx(), game::Scene::Loading); }
  engine::Context& ctx() { return app.ctx(); }
  PopupManager& manager() { return PopupManager::Ins(ctx()); }
  /// A popup with a background and, when asked, a body.
  PopupController& Popup(bool withBody) {
    engine::RectTransform& root = engine::CreateUiElement(ctx(), "Popup", manager().popupLocation.get());
    auto& popup = root.gameObject().AddComponent<PopupController>();
    popup.bgAlpha = &engine::CreateUiElement(ctx(), "Bg", &root.transform()).gameObject().AddComponent<engine::CanvasGroup>();
    if (withBody) popup.content = &engine::CreateUiElement(ctx(), "Body", &root.transform()).transform();
    return popup;
  }

  TestApp app;
};

TEST_F(PluginPopupsTest, OpenWithoutABodyCompletesAtOnceWhileTheBackgroundStillFades) {
  PopupController& popup = Popup(/*withBody=*/false);
  bool opened = false;
  popup.Open(PopupAction::OpenScale, [&] { opened = true; });
  EXPECT_TRUE(opened);
  app.advance(0.1);
  EXPECT_LT(popup.bgAlpha->alpha, 1.f);
  app.advance(0.3);
  EXPECT_FLOAT_EQ(popup.bgAlpha->alpha, 1.f);
}

TEST_F(PluginPopupsTest, ACloseDuringTheOpeningIsDroppedAndALaterOneDestroysThePopup) {
  PopupController& popup = Popup(/*withBody=*/true);
  engine::Ref<PopupController> ref = &popup;
  bool opened = false, closed = false;
  popup.Open(PopupAction::OpenScale, [&] { opened = true; });
  app.advance(0.1);
  popup.Close(PopupAction::CloseScale, [&] { closed = true; });
  app.advance(0.3);
  ASSERT_TRUE(ref.exists());
  EXPECT_TRUE(opened);
  EXPECT_FALSE(closed) << "the close asked during the opening never happens";
  EXPECT_TRUE(popup.IsActive());
  EXPECT_FLOAT_EQ(popup.content->localScale().x, 1.f);

  popup.Close(PopupAction::CloseScale, [&] { closed = true; });
  app.advance(0.4);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(ref.exists());
}

TEST_F(PluginPopupsTest, SlidesFromItsMarginAndBackToItsRestPosition) {
  PopupController& popup = Popup(/*withBody=*/true);
  engine::Transform& below = engine::CreateUiElement(ctx(), "Below", &popup.transform()).transform();
  popup.marginBottom = &below;
  popup.closeDestroy = false;
  popup.Init();  // lays the popup out first
  below.SetPosition({180, -400, 0});
  const engine::Vec3 rest = popup.content->position();
  popup.Open(PopupAction::OpenMoveUp);
  EXPECT_FLOAT_EQ(popup.content->position().y, -400.f);
  app.advance(0.4);
  EXPECT_FLOAT_EQ(popup.content->position().y, rest.y);
  popup.Close(PopupAction::CloseMoveDown);
  app.advance(0.4);
  EXPECT_FALSE(popup.content->gameObject().activeSelf());
  EXPECT_FALSE(popup.IsActive());
  EXPECT_FLOAT_EQ(popup.content->position().y, rest.y) << "a closed body waits at its rest position";
}

TEST_F(PluginPopupsTest, TheLoadingPopupOpensAndClosesWithoutAnimationAndIsDestroyed) {
  PopupLoadingCtrl* loading = manager().CreateInstance<PopupLoadingCtrl>();
  ASSERT_NE(loading, nullptr);
  engine::Ref<PopupLoadingCtrl> ref = loading;
  loading->Open();
  EXPECT_TRUE(loading->popupCtrl->IsActive());
  EXPECT_FALSE(loading->popupCtrl->OnAction());
  loading->Close();
  EXPECT_FALSE(loading->popupCtrl->IsActive());
  app.step();
  EXPECT_FALSE(ref.exists());
  EXPECT_FALSE(manager().HasPopupActive());
}

TEST_F(PluginPopupsTest, TheFirstTemplateOfATypeIsCopiedAndAMissingOneGivesNothing) {
  ctx().prefabs().Register("SecondError", [](engine::Context& c) -> engine::GameObject& {
    engine::GameObject& made = c.CreateGameObject("Second");
    made.AddComponent<PopupServerErrorCtrl>();
    return made;
  });
  manager().listPopupTemplate.push_back(game::XEOPlugins::PopupTemplate::Of<PopupServerErrorCtrl>("SecondError"));
  PopupServerErrorCtrl* error = manager().CreateInstance<PopupServerErrorCtrl>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->gameObject().name(), "PopupServerError");

  manager().listPopupTemplate.clear();
  EXPECT_EQ(manager().CreateInstance<PopupLoadingCtrl>(), nullptr);
}

TEST_F(PluginPopupsTest, TheServerErrorShowsTheReplyAsPlainText) {
  const std::string reply = R"({"status":5,"msg":"<color=red>claimed</color>"})";
  game::XEOServerPlugins::ShowServerError(ctx(), reply);
  auto* error = ctx().FindObjectOfType<PopupServerErrorCtrl>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->txtMsg->text, reply);
  EXPECT_FALSE(error->txtMsg->richText);
  app.advance(0.4);
  manager().CloseAll();
  app.advance(0.4);
  EXPECT_FALSE(manager().HasPopupActive());
}

}  // namespace
}  // namespace nembrix::testing
