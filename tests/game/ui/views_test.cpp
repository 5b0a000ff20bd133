/*
 * Runs small view components inside a test app and checks what a player would see: page position,
 * scale, text, material and visibility. Each test builds its objects in the app's context, fills
 * the component's public fields, then moves time with step or advance before reading the result.
 * Where a component reads its fields on start, the wiring happens inside a LoadingScope or while
 * the object is inactive, so that order matters when adding a test.
 */
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/views/cut_out.h"
#include "game/ui/views/loop_effects.h"
#include "game/ui/views/scroll_tex.h"
#include "game/ui/views/show_info2.h"
#include "game/ui/views/swipe_controller.h"
#include "game/ui/views/text_alert.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

class ViewsTest : public ::testing::Test {
 protected:
  engine::Context& ctx() { return app.ctx(); }
  engine::GameObject& Make(const char* name) { return ctx().CreateGameObject(name); }

  // GoogleTest builds a new fixture for each test, so objects, tweens and toasts from one test
  // cannot leak into the next.
  nembrix::testing::TestApp app;
};

class SwipeTest : public ViewsTest {
 protected:
  void SetUp() override {
    // The scope covers the whole set-up, so the controller is fully wired before the tests see it
    // on page 1 with its arrows and dots set.
    engine::LoadingScope scope(ctx());
    engine::RectTransform& root = engine::CreateUiElement(ctx(), "Swipe", nullptr);
    root.gameObject().AddComponent<engine::Canvas>();
    content = &engine::CreateUiElement(ctx(), "Pages", &root.transform()).transform();
    swipe = &root.gameObject().AddComponent<SwipeController>();
    swipe->maxPage = 3;
    // Turning one page forward moves the content 360 to the left, which is why page 2 sits at -760
    // when page 1 sits at -400.
    swipe->pageStep = {-360, 0, 0};
    swipe->levelPagesRect = content;
    swipe->dotClose = "circle";
    swipe->dotOpen = "square";
    // Dots are added in page order: dotImages[0] belongs to page 1, and currentPage counts from 1.
    for (const char* name : {"Dot1", "Dot2", "Dot3"})
      swipe->dotImages.push_back(
          &engine::CreateUiElement(ctx(), name, &root.transform()).gameObject().AddComponent<engine::UiImage>());
    swipe->prevBtn =
        &engine::CreateUiElement(ctx(), "Prev", &root.transform()).gameObject().AddComponent<engine::Button>();
    swipe->nextBtn =
        &engine::CreateUiElement(ctx(), "Next", &root.transform()).gameObject().AddComponent<engine::Button>();
  }

  // Calls the handler directly, without the input system. Only the horizontal distance varies: a
  // negative dx asks for the next page. The half second lets the content finish moving before a
  // test reads its position.
  void Drag(float dx) {
    engine::PointerEventData data;
    data.pressPosition = {180, 320};
    data.position = {180 + dx, 320};
    swipe->OnEndDrag(data);
    app.advance(0.5);
  }

  SwipeController* swipe = nullptr;
  engine::Transform* content = nullptr;
};

TEST_F(SwipeTest, OnTheFirstPageThePreviousArrowIsOffAndADragRightStaysPut) {
  EXPECT_EQ(swipe->currentPage, 1);
  EXPECT_FLOAT_EQ(swipe->dragThreshold, 72) << "a fifth of the 360-pixel screen";
  EXPECT_FALSE(swipe->prevBtn->interactable);
  EXPECT_TRUE(swipe->nextBtn->interactable);
  EXPECT_EQ(swipe->dotImages[0]->sprite, "square");
  EXPECT_EQ(swipe->dotImages[1]->sprite, "circle");

  // The position is compared with itself, not with -400, because a refused page turn must leave
  // the content wherever it was.
  const engine::Vec3 before = content->localPosition();
  Drag(150);
  EXPECT_EQ(swipe->currentPage, 1);
  EXPECT_EQ(content->localPosition(), before);
}

TEST_F(SwipeTest, ADragOfExactlyTheThresholdSnapsBackAndALongerOneTurnsThePage) {
  // The threshold itself does not count as a turn: 72 snaps back, 73 moves on to page 2.
  Drag(-72);
  EXPECT_EQ(swipe->currentPage, 1);
  EXPECT_FLOAT_EQ(content->localPosition().x, -400) << "snapped to the first page's place";

  Drag(-73);
  EXPECT_EQ(swipe->currentPage, 2);
  EXPECT_FLOAT_EQ(content->localPosition().x, -760);
  EXPECT_EQ(swipe->dotImages[1]->sprite, "square");
  EXPECT_TRUE(swipe->prevBtn->interactable);
}

TEST_F(SwipeTest, OnTheLastPageTheNextArrowIsOff) {
  swipe->Next();
  swipe->Next();
  // The third call is one too many: pages go 1, 2, 3 and stay at 3.
  swipe->Next();
  EXPECT_EQ(swipe->currentPage, 3);
  EXPECT_FALSE(swipe->nextBtn->interactable);
  swipe->Prev();
  EXPECT_EQ(swipe->currentPage, 2);
  EXPECT_TRUE(swipe->nextBtn->interactable);
}

TEST_F(ViewsTest, AToastShowsItsTextAndGoesAwayAfterASecondAndAHalf) {
  TextAlert::Ins(ctx()).PushAlert("Progress saved");
  app.step();
  engine::UiText* toast = ctx().FindObjectOfType<engine::UiText>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text, "Progress saved");
  // The handle can still be asked whether the text exists after it is destroyed, when the raw
  // pointer would dangle.
  engine::Ref<engine::UiText> shown = toast;
  app.advance(1.4);
  EXPECT_TRUE(shown.exists());
  // 1.4 and 0.2 seconds bracket the 1.5 second lifetime, leaving room for the frame already
  // stepped.
  app.advance(0.2);
  EXPECT_FALSE(shown.exists());
}

TEST_F(ViewsTest, APopupEffectPopsFromSevenTenthsToItsTarget) {
  engine::GameObject& popup = Make("Popup");
  // Kept inactive until the fields are set, so activation starts the effect with its target known.
  // The 0.7 scale must be there at once, before any frame runs.
  popup.SetActive(false);
  auto& effect = popup.AddComponent<PopupEffect>();
  effect.popupTf = &popup.transform();
  effect.scaleTarget = 1;
  popup.SetActive(true);
  EXPECT_FLOAT_EQ(popup.transform().localScale().x, 0.7f);
  app.advance(0.35);
  EXPECT_FLOAT_EQ(popup.transform().localScale().x, 1);
}

TEST_F(ViewsTest, AShakeEffectShownTwiceRunsOneLoop) {
  engine::GameObject& badge = Make("Badge");
  auto& shake = badge.AddComponent<ShakeEffect>();
  shake.shakeTf = &badge.transform();
  badge.SetActive(false);
  badge.SetActive(true);
  float largest = 0;
  // The peak falls between checks, so the scale is sampled every frame and the largest value kept.
  for (int frame = 0; frame < 90; ++frame) {
    app.step();
    largest = std::max(largest, badge.transform().localScale().x);
  }
  EXPECT_NEAR(largest, 1.2f, 0.01f);
  // A loop left over from the first showing would make this 2.
  EXPECT_EQ(ctx().tweens().ActiveCount(), 1u);
}

TEST_F(ViewsTest, AButtonEffectBreathesBetweenItsScales) {
  engine::GameObject& button = Make("Button");
  auto& effect = button.AddComponent<BtnEffect>();
  effect.tf = &button.transform();
  effect.scale = 1.1f;
  app.advance(0.5);
  EXPECT_NEAR(button.transform().localScale().x, 1.1f, 0.01f);
  // A full breath takes one second: up to 1.1 in the first half, back to 1.0 in the second.
  app.advance(0.5);
  EXPECT_NEAR(button.transform().localScale().x, 1.0f, 0.01f);
}

TEST_F(ViewsTest, AScrollingTextureMovesItsOwnMaterialOnly) {
  auto shared = std::make_shared<engine::Material>();
  engine::GameObject& strip = engine::CreateUiElement(ctx(), "Strip", nullptr).gameObject();
  auto& image = strip.AddComponent<engine::UiImage>();
  image.material = shared;
  {
    engine::LoadingScope scope(ctx());
    auto& scroll = strip.AddComponent<ScrollTex>();
    scroll.img = &image;
    scroll.speed = {0.5f, 0};
  }
  app.advance(1);
  // The image must now hold a different material, since scrolling the shared one would move every
  // image using it. At 0.5 per second, one second gives an offset of 0.5, give or take a frame.
  EXPECT_NE(image.material, shared);
  EXPECT_NEAR(image.material->mainTextureOffset.x, 0.5f, 0.02f);
  EXPECT_EQ(shared->mainTextureOffset.x, 0);
}

TEST_F(ViewsTest, ACutOutDrawsOutsideItsMask) {
  engine::Mask* mask = nullptr;
  CutOut* overlay = nullptr;
  {
    engine::LoadingScope scope(ctx());
    engine::RectTransform& hole = engine::CreateUiElement(ctx(), "Hole", nullptr);
    mask = &hole.gameObject().AddComponent<engine::Mask>();
    overlay = &engine::CreateUiElement(ctx(), "Overlay", &hole.transform()).gameObject().AddComponent<CutOut>();
  }
  // The test never sets this flag; it follows from placing the overlay under the mask.
  EXPECT_TRUE(mask->inverse);
  ASSERT_NE(overlay->material, nullptr);
  EXPECT_EQ(overlay->material->GetFloat("_StencilComp"), CutOut::kStencilNotEqual);
}

TEST_F(ViewsTest, AnInfoBubbleOpensOnItsButtonAndClosesAtTheNextPress) {
  engine::GameObject& bubble = Make("Bubble");
  bubble.SetActive(false);
  auto& info = Make("Info").AddComponent<ShowInfo2>();
  info.obj_info = &bubble;
  info.Btn_openInfo();
  // Two frames without a press show that the bubble stays open by itself; only the later press
  // closes it.
  app.step(2);
  EXPECT_TRUE(bubble.activeSelf());
  ctx().GetSubsystem<engine::Input>()->InjectPointerDown({20, 20});
  app.step();
  EXPECT_FALSE(bubble.activeSelf());
}

}  // namespace
}  // namespace game
