/*
 * Drives a popup controller through showing, closing and destroying, and checks the animator state
 * it enters and the moment its object goes inactive. Each test builds its popups on a bare test
 * app and moves the clock by hand, stopping just before and just after a delay to pin it down. The
 * delay depends on which close is called and, for the plain close, on the popup's kind.
 */
#include "game/ui/popups/popup_controller.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "game/ui/popups/popup_animations.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

using BaseGame::PopupController;
using Kind = PopupController::PoopupType;

// Counts the popup's deactivations.
class HideCounter final : public engine::Component {
 public:
  int hides = 0;
  void OnDisable() override { ++hides; }
};

class PopupControllerTest : public ::testing::Test {
 protected:
  // The animator is added before the controller, and the kind is set while the loading scope is
  // still open. Each call points counter at the newest popup, so a test with several popups can
  // count only the last one's hides.
  PopupController& Make(Kind kind, bool withAnimator = true) {
    engine::LoadingScope scope(app.ctx());
    engine::GameObject& object = app.ctx().CreateGameObject("Popup");
    if (withAnimator) object.AddComponent<engine::Animator>().controller = MakePopupAnimatorController();
    counter = &object.AddComponent<HideCounter>();
    auto& controller = object.AddComponent<PopupController>();
    controller.curPopupType = kind;
    return controller;
  }
  // Needs a popup made with an animator, since the component is used without a null check.
  std::string State(const PopupController& popup) const {
    return popup.gameObject().GetComponent<engine::Animator>()->currentState();
  }

  nembrix::testing::TestApp app;
  HideCounter* counter = nullptr;
};

TEST_F(PopupControllerTest, TwoClosesWithinATenthOfASecondHideOnceATenthAfterTheSecond) {
  PopupController& popup = Make(Kind::PopupFullScene);
  popup.ShowPopup();
  EXPECT_EQ(State(popup), "ShowPopup");
  popup.ClosePopup();
  app.advance(0.05);
  popup.ClosePopup();
  EXPECT_EQ(State(popup), "HidePopup");

  // The second close restarts the wait: the first alone would have hidden the popup at 0.10 s, yet
  // it is still active at 0.13 s. The next step reaches 0.16 s, which is 0.11 s after the second
  // close.
  app.advance(0.08);
  EXPECT_TRUE(popup.gameObject().activeSelf()) << "0.13 s after the first close, 0.08 s after the second";
  app.advance(0.03);
  EXPECT_FALSE(popup.gameObject().activeSelf());
  // Waiting well past both delays would expose a leftover timer that hides the popup again.
  app.advance(0.5);
  EXPECT_EQ(counter->hides, 1);
}

TEST_F(PopupControllerTest, EachKindPlaysItsShowAndHideStates) {
  struct Case {
    Kind kind;
    const char* show;
    const char* hide;
  };
  const Case cases[] = {
      {Kind::PopupFullScene, "ShowPopup", "HidePopup"},
      {Kind::PopupScaleHeight, "ShowPopupCenter", "HidePopupCenter"},
      {Kind::PopupBottom, "ShowPopupBottom", "HidePopupBottom"},
      {Kind::PopupLeft, "ShowPopupLeft", "HidePopupLeft"},
      {Kind::PopupRight, "ShowPopupRight", "HidePopupRight"},
  };
  for (const Case& c : cases) {
    PopupController& popup = Make(c.kind);
    popup.ShowPopup();
    EXPECT_EQ(State(popup), c.show);
    popup.ClosePopup();
    EXPECT_EQ(State(popup), c.hide);
    // The hide state starts at once, but the object stays active for a tenth of a second so the
    // animation can be seen.
    EXPECT_TRUE(popup.gameObject().activeSelf());
    app.advance(0.12);
    EXPECT_FALSE(popup.gameObject().activeSelf()) << c.hide;
  }
}

// These two kinds have an animator here as well, so it is the kind that skips the delay.
TEST_F(PopupControllerTest, CentreAndUnanimatedPopupsHideAtOnceOnClose) {
  for (Kind kind : {Kind::PopupCenter, Kind::NoAnim}) {
    PopupController& popup = Make(kind);
    popup.ShowPopup();
    popup.ClosePopup();
    EXPECT_FALSE(popup.gameObject().activeSelf());
    app.advance(0.2);
    EXPECT_FALSE(popup.gameObject().activeSelf());
  }
}

TEST_F(PopupControllerTest, APopupWithoutAnimatorIsStillShownAndHidden) {
  PopupController& popup = Make(Kind::PopupFullScene, false);
  // Starting inactive proves that ShowPopup activates the object itself.
  popup.gameObject().SetActive(false);
  popup.ShowPopup();
  EXPECT_TRUE(popup.gameObject().activeSelf());
  popup.ClosePopup();
  app.advance(0.12);
  EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(PopupControllerTest, TheOtherClosesHideAfterTheirOwnDelays) {
  PopupController& fading = Make(Kind::PopupFullScene);
  fading.ClosePopupFade();
  EXPECT_EQ(State(fading), "HidePopupFade");
  // The two steps bracket the fade's delay between 0.20 and 0.27 s.
  app.advance(0.2);
  EXPECT_TRUE(fading.gameObject().activeSelf());
  app.advance(0.07);
  EXPECT_FALSE(fading.gameObject().activeSelf());

  PopupController& centre = Make(Kind::PopupCenter);
  // Passing true overrides the kind's usual close: a centre popup now plays a hide state instead
  // of vanishing at once, and a bottom popup plays the centre one. Both last between 0.45 and 0.52
  // s.
  centre.ClosePopup(true);
  EXPECT_EQ(State(centre), "HidePopup");
  PopupController& bottom = Make(Kind::PopupBottom);
  bottom.ClosePopup(true);
  EXPECT_EQ(State(bottom), "HidePopupCenter");
  app.advance(0.45);
  EXPECT_TRUE(bottom.gameObject().activeSelf());
  app.advance(0.07);
  EXPECT_FALSE(bottom.gameObject().activeSelf());
  EXPECT_FALSE(centre.gameObject().activeSelf());
}

TEST_F(PopupControllerTest, ADestroyingPopupIsGoneHalfASecondAfterHiding) {
  PopupController& popup = Make(Kind::NoAnim);
  popup._destroy = true;
  // The reference can still be asked whether the object exists after its destruction; popup itself
  // must not be used by then.
  engine::Ref<engine::GameObject> object = &popup.gameObject();
  popup.HidePopup();
  app.advance(0.45);
  EXPECT_TRUE(object.exists());
  app.advance(0.1);
  EXPECT_FALSE(object.exists());
}

}  // namespace
}  // namespace game
