// The plug-ins' popup kit: its open and close animations, the factory's
// templates and the four small popups.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

// The constructor adds the loading scene's popups, which gives the manager its templates and the
// parent for new popups. Tests that need particular parts build a bare popup with Popup instead.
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
    // Without a body the content stays unset, which is the case that the first test covers.
    if (withBody) popup.content = &engine::CreateUiElement(ctx(), "Body", &root.transform()).transform();
    return popup;
  }

  TestApp app;
};

TEST_F(PluginPopupsTest, OpenWithoutABodyCompletesAtOnceWhileTheBackgroundStillFades) {
  PopupController& popup = Popup(/*withBody=*/false);
  bool opened = false;
  popup.Open(PopupAction::OpenScale, [&] { opened = true; });
  // Completion is tied to the body's animation. With no body there is nothing to wait for, so the
  // callback runs inside Open, while the background goes on fading and is still below full alpha
  // 0.1 seconds later.
  EXPECT_TRUE(opened);
  app.advance(0.1);
  EXPECT_LT(popup.bgAlpha->alpha, 1.f);
  app.advance(0.3);
  EXPECT_FLOAT_EQ(popup.bgAlpha->alpha, 1.f);
}

TEST_F(PluginPopupsTest, ACloseDuringTheOpeningIsDroppedAndALaterOneDestroysThePopup) {
  PopupController& popup = Popup(/*withBody=*/true);
  // A Ref can be asked whether its object still exists. The plain reference can't, and must not be
  // used once the popup has been destroyed.
  engine::Ref<PopupController> ref = &popup;
  bool opened = false, closed = false;
  popup.Open(PopupAction::OpenScale, [&] { opened = true; });
  app.advance(0.1);
  // Asked 0.1 seconds into the opening. The request is dropped and not queued, so its callback
  // stays silent after the opening has ended and the popup remains active at full scale.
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
  // Keeps the popup alive after closing, so its body and position can still be examined.
  popup.closeDestroy = false;
  popup.Init();  // lays the popup out first
  // Set after Init, because the layout pass could otherwise move the margin. The rest position is
  // read at the same point, as the reference for both slides.
  below.SetPosition({180, -400, 0});
  const engine::Vec3 rest = popup.content->position();
  popup.Open(PopupAction::OpenMoveUp);
  // Checked before any frame is stepped: Open itself must put the body at the margin, or it would
  // show for one frame at its rest position.
  EXPECT_FLOAT_EQ(popup.content->position().y, -400.f);
  app.advance(0.4);
  EXPECT_FLOAT_EQ(popup.content->position().y, rest.y);
  popup.Close(PopupAction::CloseMoveDown);
  app.advance(0.4);
  EXPECT_FALSE(popup.content->gameObject().activeSelf());
  EXPECT_FALSE(popup.IsActive());
  EXPECT_FLOAT_EQ(popup.content->position().y, rest.y) << "a closed body waits at its rest position";
}

// Each shortcut form runs its animation: where the body starts an opening, or heads to in a closing.
TEST_F(PluginPopupsTest, TheShortcutFormsPassTheirAnimation) {
  using Shortcut = void (PopupController::*)(std::function<void()>);
  // The flag open tells which end of the slide the margin is. Directions name the movement, so
  // OpenMoveLeft starts at the right margin, while CloseMoveLeft ends at the left one.
  struct Case {
    const char* name;
    Shortcut call;
    bool open;
    // The body's margin the slide starts from (open) or ends at (close); none: a scale, or at once.
    engine::Vec3 margin;
    bool immediate;
  };
  // The zero vector marks a case without a margin, so no real margin may be placed at the origin.
  const engine::Vec3 top{180, 900, 0}, bottom{180, -400, 0}, left{-300, 320, 0}, right{700, 320, 0}, none{};
  const std::vector<Case> cases = {
      {"OpenImmediate", &PopupController::OpenImmediate, true, none, true},
      {"OpenPopup", &PopupController::OpenPopup, true, none, false},
      {"OpenMoveUp", &PopupController::OpenMoveUp, true, bottom, false},
      {"OpenMoveDown", &PopupController::OpenMoveDown, true, top, false},
      {"OpenMoveLeft", &PopupController::OpenMoveLeft, true, right, false},
      {"OpenMoveRight", &PopupController::OpenMoveRight, true, left, false},
      {"CloseImmediate", &PopupController::CloseImmediate, false, none, true},
      {"ClosePopup", &PopupController::ClosePopup, false, none, false},
      {"CloseMoveUp", &PopupController::CloseMoveUp, false, top, false},
      {"CloseMoveDown", &PopupController::CloseMoveDown, false, bottom, false},
      {"CloseMoveLeft", &PopupController::CloseMoveLeft, false, left, false},
      {"CloseMoveRight", &PopupController::CloseMoveRight, false, right, false},
  };
  for (const Case& c : cases) {
    PopupController& popup = Popup(/*withBody=*/true);
    popup.closeDestroy = false;
    engine::Transform* margins[4];
    // The order is top, bottom, left, right, the same as the arguments of SetMarginPos. Changing
    // one without the other would swap the directions.
    const engine::Vec3 places[4] = {top, bottom, left, right};
    for (int i = 0; i < 4; ++i) margins[i] = &engine::CreateUiElement(ctx(), "Margin", &popup.transform()).transform();
    popup.SetMarginPos(margins[0], margins[1], margins[2], margins[3]);
    popup.Init();
    for (int i = 0; i < 4; ++i) margins[i]->SetPosition(places[i]);
    const engine::Vec3 rest = popup.content->position();
    // A closing needs a popup that is fully open, since a close asked during the opening is
    // dropped. The 0.4 seconds let that opening finish.
    if (!c.open) {
      popup.Open(PopupAction::OpenScale);
      app.advance(0.4);
    }
    bool done = false;
    (popup.*c.call)([&] { done = true; });
    // An immediate form must have run its callback before returning, and an animated one must not
    // have. The immediate forms have no motion to follow, so their case ends here.
    EXPECT_EQ(done, c.immediate) << c.name;
    if (c.immediate) continue;
    if (c.open && c.margin == none) {
      // An opening by scale starts at a tenth of full size, set within the call itself.
      EXPECT_FLOAT_EQ(popup.content->localScale().x, 0.1f) << c.name;
    }
    if (c.open && c.margin != none) {
      EXPECT_LT(engine::Vec3::Distance(popup.content->position(), c.margin), 0.01f) << c.name;
    }
    // Closings are measured halfway, because a closed body goes back to its rest position and the
    // direction could no longer be seen. Being nearer to the margin than to the rest position is
    // enough to tell the four directions apart.
    app.advance(0.2);
    if (!c.open && c.margin != none) {
      const engine::Vec3 at = popup.content->position();
      EXPECT_LT(engine::Vec3::Distance(at, c.margin), engine::Vec3::Distance(at, rest)) << c.name << " heads for its margin";
    }
    if (!c.open && c.margin == none) {
      EXPECT_LT(popup.content->localScale().x, 1.f) << c.name;
    }
    // Makes 0.5 seconds in all, long enough for the animations to end and run their callbacks.
    app.advance(0.3);
    EXPECT_TRUE(done) << c.name;
    EXPECT_EQ(popup.IsActive(), c.open) << c.name;
  }
}

TEST_F(PluginPopupsTest, TheLoadingPopupOpensAndClosesWithoutAnimationAndIsDestroyed) {
  PopupLoadingCtrl* loading = manager().CreateInstance<PopupLoadingCtrl>();
  ASSERT_NE(loading, nullptr);
  engine::Ref<PopupLoadingCtrl> ref = loading;
  loading->Open();
  EXPECT_TRUE(loading->popupCtrl->IsActive());
  // No animation is running right after Open, so a Close in the same frame is accepted and not
  // dropped.
  EXPECT_FALSE(loading->popupCtrl->OnAction());
  loading->Close();
  EXPECT_FALSE(loading->popupCtrl->IsActive());
  // The popup is inactive as soon as Close returns, but its object is destroyed only during the
  // next step. Code that holds a pointer must not keep it past that frame.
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
  // Appended behind the template that the scene already registered for this type. The copy's name,
  // PopupServerError and not Second, shows that the earlier entry wins.
  manager().listPopupTemplate.push_back(game::XEOPlugins::PopupTemplate::Of<PopupServerErrorCtrl>("SecondError"));
  PopupServerErrorCtrl* error = manager().CreateInstance<PopupServerErrorCtrl>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->gameObject().name(), "PopupServerError");

  // With no template for the type the manager returns null, so callers have to check the result
  // before using it.
  manager().listPopupTemplate.clear();
  EXPECT_EQ(manager().CreateInstance<PopupLoadingCtrl>(), nullptr);
}

TEST_F(PluginPopupsTest, TheServerErrorShowsTheReplyAsPlainText) {
  const std::string reply = R"({"status":5,"msg":"<color=red>claimed</color>"})";
  game::XEOServerPlugins::ShowServerError(ctx(), reply);
  // The popup is looked up by type in the scene, as the helper that shows it is called without
  // using a result.
  auto* error = ctx().FindObjectOfType<PopupServerErrorCtrl>();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->txtMsg->text, reply);
  // The reply contains a colour tag. With rich text off the tag is displayed as it is, so text
  // from the server can't change how the popup looks.
  EXPECT_FALSE(error->txtMsg->richText);
  // Lets the opening finish first, since closing a popup that is still opening would have no
  // effect and it would stay active.
  app.advance(0.4);
  manager().CloseAll();
  app.advance(0.4);
  EXPECT_FALSE(manager().HasPopupActive());
}

}  // namespace
}  // namespace nembrix::testing
