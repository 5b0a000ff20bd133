// The never-give-up offer's carousel: it alternates its two pages by itself,
// snaps to the nearest page after a drag and starts over when shown again.

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "game/ui/popups/controll_never_give_up.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using game::ControllNeverGiveUp;

// Builds the carousel on a bare canvas and moves the clock by hand, reading the slide from the
// content's horizontal offset and each page's wait from its loading bar. Page 0 rests at offset 0
// and page 1 at minus one page width. A drag is played by invoking the scroll rect's begin and end
// events around a position set directly, with no real input.
constexpr const char* kPages[2] = {"never_give_up_1", "never_give_up_2"};

class CarouselTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LoadingScope scope(app.ctx());
    engine::RectTransform& layer = engine::CreateUiElement(app.ctx(), "Offer", nullptr);
    layer.gameObject().AddComponent<engine::Canvas>();
    carousel = &game::BuildNeverGiveUpCarousel(app.ctx(), layer.transform(), {{0.5f, 0.5f}, {0, 0}, {288, 200}},
                                               kPages);
  }
  float ContentX() { return carousel->scrollRect->content->transform().localPosition().x; }
  // True only strictly between empty and full, so a bar that is hidden, still full or already run
  // out does not count as draining.
  bool Draining(int page) {
    const engine::UiImage& bar = page == 0 ? *carousel->img_loading1 : *carousel->img_loading2;
    return bar.gameObject().activeSelf() && bar.fillAmount < 1 && bar.fillAmount > 0;
  }

  TestApp app;
  ControllNeverGiveUp* carousel = nullptr;
};

TEST_F(CarouselTest, LeftAloneItAlternatesPagesEvery3_5s) {
  app.step();
  app.advance(1.5);
  EXPECT_TRUE(Draining(0));
  EXPECT_FLOAT_EQ(ContentX(), 0);
  app.advance(2.1);  // 3.6 s: the bar has drained and the slide has ended
  EXPECT_NEAR(ContentX(), -carousel->pageWidth, 1e-3);
  EXPECT_TRUE(Draining(1));
  EXPECT_EQ(carousel->closeIndex, 1);
  app.advance(3.5);  // 7.1 s: back on page 0
  EXPECT_NEAR(ContentX(), 0, 1e-3);
  EXPECT_TRUE(Draining(0));
}

TEST_F(CarouselTest, ShownAgainAfterAHideMidSlideItStartsOverOnPageZero) {
  // The time must fall inside the slide; the assertion on a negative offset guards that, since
  // hiding a resting page would prove nothing.
  app.advance(3.25);  // in the slide
  ASSERT_LT(ContentX(), 0);
  carousel->gameObject().SetActive(false);
  app.advance(1);
  carousel->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(ContentX(), 0);
  app.advance(1);
  EXPECT_TRUE(Draining(0));
  EXPECT_FLOAT_EQ(ContentX(), 0) << "the old slide is gone";
}

TEST_F(CarouselTest, ReleasedNearerPageOneItSnapsThereAndItsBarStartsLater) {
  carousel->scrollRect->onBeginDrag.Invoke();
  EXPECT_FALSE(carousel->img_loading1->gameObject().activeSelf());
  engine::Transform& content = carousel->scrollRect->content->transform();
  // Six tenths of a page is past the halfway point, so page 1 is the nearer one.
  content.SetLocalPosition({-0.6f * carousel->pageWidth, 0, 0});
  carousel->scrollRect->onEndDrag.Invoke();
  app.advance(1);
  EXPECT_EQ(carousel->closeIndex, 1);
  EXPECT_NEAR(ContentX(), -carousel->pageWidth, 1);
  EXPECT_FALSE(Draining(1)) << "1.3 s after the release";
  app.advance(0.6);
  EXPECT_TRUE(Draining(1));
}

}  // namespace
}  // namespace nembrix::testing
