/*
 * Draws one inbox row from its own copy of a message and sends reads and claims through the inbox
 * manager. The manager holds a separate live record, found again by the message's key, so a change
 * of the read state has to reach both. Opening the detail also marks an unread message as read on
 * the server.
 */
#include "game/server/inbox_item_ui_ctrl.h"

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/time/date_time.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/server/inbox_manager.h"
#include "game/server/inbox_message_ui.h"
#include "game/server/inbox_popups.h"
#include "game/server/inbox_rewards.h"
#include "game/server/popup_inbox_ctrl.h"
#include "game/server/popup_inbox_detail_ctrl.h"
#include "game/ui/popups/popup_controllers.h"

namespace game::XEOServerPlugins::Inbox {

std::string InboxLocalDate(const engine::Context& context, std::int64_t time) {
  const engine::LocalDateTime date = engine::DateTime::LocalFromInstant(time, context.wallClock()).Fields();
  // Numbers are not padded, so the fifth of March 2024 shows as 5/3/2024.
  return fmt::format("{}/{}/{}", date.day, date.month, date.year);
}

void InboxItemUICtrl::SetData(const XEOInboxModel& data) {
  _data = data;
  const bool gift = !data.itsT.empty();
  iconGift->SetActive(gift);
  iconMail->gameObject().SetActive(!gift);
  iconMail->sprite = data.read ? sprMailOpen : sprMailClose;
  txtTitle->text = data.title;
  txtTime->text = InboxLocalDate(context(), data.time);
  txtContent->text = data.content;
  notifyNewInbox->SetActive(!data.read);
  listBonusItem = InboxRewardList(data);
  FillRewardTiles(context(), *bonusItemTrans, bonusItemUIs, listBonusItem, data.clm);
  // The read frame waits for the rewards: a read message with unclaimed rewards does not show it,
  // one without rewards does.
  frHasRead->SetActive(data.read && (listBonusItem.empty() || data.clm));
}

void InboxItemUICtrl::ShowRead() {
  notifyNewInbox->SetActive(false);
  iconMail->sprite = sprMailOpen;
}

void InboxItemUICtrl::ShowDetail() {
  InboxManager& manager = InboxManager::Ins(context());
  if (!_data.read) {
    engine::Ref<InboxItemUICtrl> self = this;
    // The key and context are captured by value because the row may be gone when the server
    // answers; the live record and the new-message count are still updated then.
    const std::string key = _data._id;
    engine::Context* ctx = &context();
    manager.ReadInboxToServer(_data, [self, key, ctx] {
      InboxManager& inbox = InboxManager::Ins(*ctx);
      if (XEOInboxModel* live = inbox.FindMessage(key)) live->read = true;
      inbox.DecrementNumbNewInbox();
      if (InboxMessageUI* mailbox = InboxMessageUI::instance.get()) mailbox->UpdateNumbNewInbox();
      if (InboxItemUICtrl* row = self.get()) {
        row->_data.read = true;
        row->ShowRead();
      }
    }, {});
  }
  auto* shell = XEOPlugins::HomePopupController::CreateNewInstance<PopupSystemInboxDetail>(context());
  if (!shell) return;
  // The detail opens without waiting for the server's answer, so the copy it receives may still
  // say unread.
  if (auto* detail = shell->GetComponent<PopupInboxDetailCtrl>()) detail->Open(_data, inboxPopup.get());
}

void InboxItemUICtrl::ClaimItems() {
  InboxManager& manager = InboxManager::Ins(context());
  XEOInboxModel* live = manager.FindMessage(_data._id);
  // A message the manager no longer has cannot be claimed, and the row stays as it is.
  if (!live) return;
  if (!live->read) ShowRead();
  manager.ClaimMessage(*live, /*fromRow=*/true, {});
  // Takes over the live record's flag as it stands when ClaimMessage returns.
  _data.read = live->read;
}

}  // namespace game::XEOServerPlugins::Inbox
