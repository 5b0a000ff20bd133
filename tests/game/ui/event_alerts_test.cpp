// The events' alerts: one banner per message on its own schedule, a bubble
// whose second show starts its time afresh, and names that stay plain text.

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/ui/plain_text.h"
#include "game/ui/views/alert_home_event_ui.h"
#include "game/ui/views/popup_alert_top_ui.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

// The alerts are tested on a bare canvas in an empty app, without the game's Home. Time is moved
// by hand past chosen moments, and the tests then check which banners still exist or whether the
// bubble is active. A banner is a separate object that is gone after its run, while the bubble is
// one object that is switched on and off. The name test calls PlainText directly.
engine::RectTransform& Canvas(engine::Context& ctx) {
  engine::RectTransform& canvas = engine::CreateUiElement(ctx, "Canvas", nullptr);
  canvas.gameObject().AddComponent<engine::Canvas>();
  return canvas;
}

TEST(EventAlerts, EachBannerShowsItsOwnMessageAndGoesOnItsOwnSchedule) {
  TestApp t;
  engine::RectTransform& canvas = Canvas(t.ctx());
  auto& banners = canvas.gameObject().AddComponent<game::PopupAlertTopUI>();
  banners.ShowAlertText("first");
  t.advance(1);
  banners.ShowAlertText("second");
  t.step();
  EXPECT_EQ(t.ctx().FindObjectsOfType<game::AlertTopUI>().size(), 2u);
  // Five seconds after its start the first banner is past its 4.5, while the second, a second
  // younger, is at four and still hiding.
  t.advance(4);  // the first: 2.5 s shown and 2 s hiding
  auto left = t.ctx().FindObjectsOfType<game::AlertTopUI>();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->lblMsg->text, "second");
  // The second banner is now at 5.5 seconds, past its own 4.5.
  t.advance(1.5);
  EXPECT_TRUE(t.ctx().FindObjectsOfType<game::AlertTopUI>().empty());
}

TEST(EventAlerts, ABubbleShownAgainKeepsItsFullTimeAndATapHidesIt) {
  TestApp t;
  engine::RectTransform& canvas = Canvas(t.ctx());
  engine::RectTransform& bubble = engine::CreateUiElement(t.ctx(), "Bubble", &canvas.transform());
  auto& alert = bubble.gameObject().AddComponent<game::AlertHomeEventUI>();
  alert.ShowAlertText("one");
  t.advance(4);
  alert.ShowAlertText("two");
  // Six seconds after the first show but two after the second, so a timer left over from the first
  // would show here.
  t.advance(2);
  EXPECT_TRUE(bubble.gameObject().activeSelf()) << "the first show's timer no longer hides it";
  // 5.5 seconds after the second show, its own time has run out.
  t.advance(3.5);
  EXPECT_FALSE(bubble.gameObject().activeSelf());
  alert.ShowAlertText("three");
  // Hiding takes effect at once, with no frame in between.
  alert.HideAlert();
  EXPECT_FALSE(bubble.gameObject().activeSelf());
}

TEST(EventAlerts, ANameCannotOpenAColourTag) {
  // The angle brackets become look-alike quotation marks, so the text reads nearly the same but
  // holds no tag.
  EXPECT_EQ(game::PlainText("Ada <color=red>x</color>"), "Ada \u2039color=red\u203Ax\u2039/color\u203A");
  EXPECT_EQ(game::PlainText("Plain"), "Plain");
}

}  // namespace
}  // namespace nembrix::testing
