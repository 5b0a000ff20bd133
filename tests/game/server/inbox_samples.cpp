/*
 * Fixed messages are written straight into the inbox manager's lists and the game's own popups are
 * opened on them, without a fetch. An opener fills the lists first, then creates a popup shell,
 * takes the controller from it and opens that, since the controller draws what it finds. Whatever
 * the filled lists held before is replaced. Both openers return null when the shell or its
 * controller cannot be had.
 */
#include "tests/game/server/inbox_samples.h"

#include "game/server/inbox_manager.h"
#include "game/server/inbox_popups.h"
#include "game/server/popup_inbox_ctrl.h"
#include "game/server/popup_inbox_detail_ctrl.h"
#include "game/ui/popups/popup_controllers.h"

namespace nembrix::testing {

using game::XEOServerPlugins::Inbox::InboxManager;
using game::XEOServerPlugins::Inbox::XEOInboxModel;
namespace inbox = game::XEOServerPlugins::Inbox;

namespace {

// 2026-12-20 12:00 UTC.
constexpr std::int64_t kSent = 1797768000000;

// Types and amounts are paired by index: {7, 5} with {500, 2} means 500 of type 7 and 2 of type 5.
// All samples share one send time, so the date a view shows is known.
XEOInboxModel Message(const char* key, const char* title, const char* content, bool global, bool read,
                      std::vector<std::int64_t> types, std::vector<std::int64_t> amounts, bool claimed = false) {
  XEOInboxModel message;
  message._id = key;
  message.name = "Nembrix team";
  message.title = title;
  message.content = content;
  message.glb = global;
  message.read = read;
  message.itsT = std::move(types);
  message.itsA = std::move(amounts);
  message.clm = claimed;
  message.time = kSent;
  return message;
}

}  // namespace

// View tests rely on this order: unread with rewards, read without any, read and already claimed.
std::vector<XEOInboxModel> SampleGlobalMessages() {
  return {
      Message("g1", "Sorry for the outage", "A gift for your patience", true, false, {7, 5}, {500, 2}),
      Message("g2", "New levels", "Ten new levels are out", true, true, {}, {}),
      Message("g3", "Weekend gift", "Thanks for playing", true, true, {6}, {1}, /*claimed=*/true),
  };
}

// The first message is the one the detail opens on. It is unread, its texts carry markup that a
// view has to show literally, and it has three rewards.
std::vector<XEOInboxModel> SamplePersonalMessages() {
  return {
      Message("p1", "<b>Welcome</b>", "A <color=red>gift</color> for you", false, false, {7, 4, 9}, {6000, 30, 3}),
      Message("p2", "Thanks", "We fixed your report", false, true, {}, {}),
  };
}

inbox::PopupInboxCtrl* OpenSampleInbox(engine::Context& ctx) {
  InboxManager& manager = InboxManager::Ins(ctx);
  manager.ListInboxGlobal() = SampleGlobalMessages();
  manager.ListInboxPerson() = SamplePersonalMessages();
  auto* shell = game::XEOPlugins::HomePopupController::CreateNewInstance<inbox::PopupSystemInBox>(ctx);
  auto* popup = shell ? shell->GetComponent<inbox::PopupInboxCtrl>() : nullptr;
  if (popup) popup->Open();
  return popup;
}

inbox::PopupInboxDetailCtrl* OpenSampleDetail(engine::Context& ctx) {
  InboxManager& manager = InboxManager::Ins(ctx);
  // Only the personal list is replaced here; the global one keeps what it had.
  manager.ListInboxPerson() = SamplePersonalMessages();
  auto* shell = game::XEOPlugins::HomePopupController::CreateNewInstance<inbox::PopupSystemInboxDetail>(ctx);
  auto* detail = shell ? shell->GetComponent<inbox::PopupInboxDetailCtrl>() : nullptr;
  if (detail) detail->Open(manager.ListInboxPerson().front(), nullptr);
  return detail;
}

}  // namespace nembrix::testing
