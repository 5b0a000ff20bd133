// A paged scroll view settles on the page nearest the view after a drag and
// tells of a new page once.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/context.h"
#include "engine/ui/box_layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_scene.h"

namespace nembrix::testing {
namespace {

using engine::Vec2;

// The view and each page share this width, so page n rests with the content at x = -300n.
constexpr float kPage = 300;

struct DragCase {
  const char* name;
  // Best a multiple of 20, because `Drag` moves in whole steps of that size and drops any
  // remainder.
  float dragLeft;  // pixels; negative drags right
  int expectedPage;
  // The whole sequence of pages told, in order; empty when the view ends on the page it started
  // from.
  std::vector<int> expectedEvents;
};

class PagedView : public UiScene, public ::testing::WithParamInterface<DragCase> {
 protected:
  PagedView() {
    engine::LoadingScope scope(ctx());
    engine::RectTransform& canvas = engine::CreateUiElement(ctx(), "Canvas", nullptr);
    canvas.gameObject().AddComponent<engine::Canvas>();
    engine::RectTransform& view = AddElement("Album", canvas.transform(), {kPage, 200});
    view.gameObject().AddComponent<engine::UiImage>();
    view.gameObject().AddComponent<engine::Mask>();
    scroll = &view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    engine::RectTransform& content = engine::CreateUiElement(ctx(), "Pages", &view.transform());
    // Pinned to the view's left edge over its full height, with the pivot on that edge too. The
    // content therefore grows to the right, and x = 0 shows the first page.
    content.SetAnchors({0, 0}, {0, 1});
    content.SetPivot({0, 0.5f});
    // The height comes from the anchors, and the width from `fitToContent`: four pages of 300 make
    // 1200.
    content.SetSizeDelta({0, 0});
    content.gameObject().AddComponent<engine::HorizontalLayoutGroup>().fitToContent = true;
    for (int i = 0; i < 4; ++i) AddElement("Page", content.transform(), {kPage, 200}).gameObject().AddComponent<engine::UiImage>();
    scroll->content = content;
    paged = &view.gameObject().AddComponent<engine::PagedScrollView>();
    // Keeps each event, so a page told twice fails the comparison as surely as a wrong page.
    paged->pageChanged.Add([this](int page) { events.push_back(page); });
  }

  // Drags from the centre of the screen, 20 pixels a frame, then lets go.
  void Drag(float left) {
    Vec2 at{180, 320};
    input().InjectPointerDown(at);
    // Gives the press a frame of its own before the pointer starts to move.
    Step(1);
    // A drag of 200 takes 10 moves and one of -100 takes 5.
    const int steps = static_cast<int>(std::abs(left) / 20);
    for (int i = 0; i < steps; ++i) {
      // Moving the pointer left lowers x. The 800 pixel case runs from 180 to -620, so the drag
      // has to go on beyond the screen's edge.
      at.x -= left > 0 ? 20 : -20;
      input().InjectPointerMove(at);
      Step(1);
    }
    input().InjectPointerUp(at);
    Step(1);
  }

  // Falls below zero as later pages come into view.
  float contentX() { return scroll->content->anchoredPosition().x; }

  engine::ScrollRect* scroll = nullptr;
  engine::PagedScrollView* paged = nullptr;
  std::vector<int> events;
};

TEST_P(PagedView, SettlesOnTheNearestPageAndTellsOfANewPageOnce) {
  const DragCase& c = GetParam();
  Step(1);
  Drag(c.dragLeft);
  // Enough frames for the settling to finish, which the next check confirms.
  Step(120);
  EXPECT_FALSE(paged->settling());
  EXPECT_EQ(paged->currentPage(), c.expectedPage);
  EXPECT_NEAR(contentX(), -kPage * static_cast<float>(c.expectedPage), 0.5f);
  EXPECT_EQ(events, c.expectedEvents);
}

INSTANTIATE_TEST_SUITE_P(Drags, PagedView,
                         ::testing::Values(DragCase{"ShortDragSnapsBack", 120, 0, {}},
                                           DragCase{"PastHalfAPageGoesOn", 200, 1, {1}},
                                           DragCase{"AcrossSeveralPages", 800, 3, {3}},
                                           DragCase{"PullPastTheFirstPageSpringsBack", -100, 0, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain `TEST_F` on a parameterized fixture, so `GetParam()` must not be called here.
TEST_F(PagedView, GoingToAPageByCodeTellsOnceAndADragFromThereCountsFromIt) {
  Step(1);
  paged->GoToPage(2, false);
  // Checked without a step in between: with `false` the jump is finished when the call returns.
  EXPECT_NEAR(contentX(), -2 * kPage, 0.5f);
  // From -600 the content moves to about -400, which is 1.33 pages, so page 1 is the nearest.
  Drag(-200);  // back one page
  Step(120);
  EXPECT_EQ(paged->currentPage(), 1);
  EXPECT_EQ(events, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace nembrix::testing
