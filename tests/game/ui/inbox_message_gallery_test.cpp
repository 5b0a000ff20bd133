// A message longer than the detail's text area: the text grows to its lines,
// the scrolled content grows to the text a moment later, and the reader
// scrolls down to the rest. In the gallery at the top and scrolled down.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/context.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_text.h"
#include "game/server/inbox_popups.h"
#include "game/server/popup_inbox_detail_ctrl.h"
#include "game/ui/popups/popup_controllers.h"
#include "tests/game/ui/gallery.h"

namespace game {
namespace {

namespace inbox = XEOServerPlugins::Inbox;

constexpr const char* kLongText =
    "Hello! This week we fixed the lost rewards some of you reported after the update. Every player who "
    "played on those days gets the gold back, and a little more for the trouble. We also moved the weekend "
    "event to Friday, so you have a full three days to climb the ladder. Thank you for all your messages: "
    "we read each one, and many of the new levels came from your ideas. See you on the board!";

// The detail of a personal message with the long text and one reward.
inbox::PopupInboxDetailCtrl* OpenLongMessage(engine::Context& ctx) {
  inbox::XEOInboxModel message;
  message._id = "long";
  message.name = "The Nembrix team";
  message.title = "News of the week";
  message.content = kLongText;
  message.itsT = {7};
  message.itsA = {300};
  auto* shell = XEOPlugins::HomePopupController::CreateNewInstance<inbox::PopupSystemInboxDetail>(ctx);
  auto* detail = shell ? shell->GetComponent<inbox::PopupInboxDetailCtrl>() : nullptr;
  if (detail) detail->Open(message, nullptr);
  return detail;
}

engine::ScrollRect& TextArea(inbox::PopupInboxDetailCtrl& detail) {
  return *detail.fitterScroll->transform().parent()->gameObject().GetComponent<engine::ScrollRect>();
}

TEST(InboxLongMessage, TheTextGrowsAtOnceAndTheScrolledContentAMomentLaterPastTheArea) {
  TestApp app;
  SheetCanvas(app.ctx());
  inbox::PopupInboxDetailCtrl* detail = OpenLongMessage(app.ctx());
  ASSERT_NE(detail, nullptr);
  engine::RectTransform& content = *detail->fitterScroll->GetComponent<engine::RectTransform>();
  const engine::RectTransform& area = TextArea(*detail).viewRect();
  app.step(1);
  EXPECT_TRUE(detail->fitterText->enabled());
  EXPECT_FALSE(detail->fitterScroll->enabled()) << "the scroll area waits for the text's lines";
  EXPECT_FLOAT_EQ(detail->txtContent->rectTransform().size().y, detail->txtContent->PreferredSize().y);
  EXPECT_LE(content.size().y, area.size().y);

  app.advance(0.15);
  EXPECT_TRUE(detail->fitterScroll->enabled());
  EXPECT_GT(content.size().y, area.size().y) << "the whole text is in the content, more than the area shows";
  EXPECT_GE(content.size().y, detail->txtContent->PreferredSize().y);
}

// The content scrolled to its foot: the end of the text shows in the area.
void ScrollToEnd(inbox::PopupInboxDetailCtrl& detail) {
  engine::RectTransform& content = *detail.fitterScroll->GetComponent<engine::RectTransform>();
  const float hidden = content.size().y - TextArea(detail).viewRect().size().y;
  content.SetAnchoredPosition({content.anchoredPosition().x, content.anchoredPosition().y + hidden});
}

const GalleryEntry kInboxMessageGallery[] = {
    {"inbox_detail_long_message",
     [](GalleryRun& run) {
       TestApp& app = Open(run, false);
       SheetCanvas(app.ctx());
       OpenLongMessage(app.ctx());
       app.advance(0.5);
     }},
    {"inbox_detail_long_message_scrolled",
     [](GalleryRun& run) {
       TestApp& app = Open(run, false);
       SheetCanvas(app.ctx());
       inbox::PopupInboxDetailCtrl* detail = OpenLongMessage(app.ctx());
       app.advance(0.5);
       if (detail) ScrollToEnd(*detail);
       app.advance(0.1);
     }},
};

INSTANTIATE_TEST_SUITE_P(InboxMessage, Gallery, ::testing::ValuesIn(kInboxMessageGallery), GalleryName);

}  // namespace
}  // namespace game
