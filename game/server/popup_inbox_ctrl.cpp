/*
 * Draws the inbox from the message lists InboxManager holds and turns the popup's buttons into
 * claims, deletions and fetches. UpdateUIData is the centre: opening, tab changes and finished
 * deletions lead to it, and it refills the claim and delete lists that the bulk actions read
 * later. The shown tab is read from the global marker, so SelectTab has to run before
 * UpdateUIData.
 */
#include "game/server/popup_inbox_ctrl.h"

#include <algorithm>
#include <string>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "game/server/inbox_item_ui_ctrl.h"
#include "game/server/inbox_manager.h"
#include "game/ui/views/feedback.h"

namespace game::XEOServerPlugins::Inbox {
namespace {

bool AnyUnread(const std::vector<XEOInboxModel>& list) {
  return std::any_of(list.begin(), list.end(), [](const XEOInboxModel& message) { return !message.read; });
}

}  // namespace

bool PopupInboxCtrl::GlobalTabShown() const { return menuBtnGlobalActive->activeSelf(); }

void PopupInboxCtrl::SelectTab(bool global) {
  menuBtnGlobalActive->SetActive(global);
  menuBtnPersonActive->SetActive(!global);
}

void PopupInboxCtrl::Open() {
  notifyGlobal->SetActive(false);
  notifyPerson->SetActive(false);
  SelectTab(true);
  UpdateUIData();
  popupCtrl->Open(Utils::PopupAction::OpenScale);
  // This test needs the flags UpdateUIData has just set. With only personal mail unread the popup
  // moves on to the personal tab; with unread mail in both it stays on the global one.
  if (!globalNews && systemNews) ShowTabPerson();
}

InboxItemUICtrl& PopupInboxCtrl::RowAt(std::size_t index) {
  // Destroyed rows are dropped first, so the index counts live rows only. UpdateUIData asks for 0,
  // 1, 2 and so on, so a new row is needed only at the end of the list: with 3 live rows, index 3
  // makes the fourth.
  std::erase_if(listInboxItemUI, [](const engine::Ref<InboxItemUICtrl>& row) { return !row.exists(); });
  if (index < listInboxItemUI.size()) return *listInboxItemUI[index];
  engine::GameObject& made = context().Instantiate(inboxItemUICtrlTemplate, &listInboxItemUILayout->transform());
  made.SetName("Row" + std::to_string(index));
  auto* row = made.GetComponent<InboxItemUICtrl>();
  row->inboxPopup = this;
  listInboxItemUI.emplace_back(row);
  return *row;
}

void PopupInboxCtrl::UpdateUIData() {
  InboxManager& manager = InboxManager::Ins(context());
  const std::vector<XEOInboxModel>& list = GlobalTabShown() ? manager.ListInboxGlobal() : manager.ListInboxPerson();
  lisMailCanDelete.clear();
  lisMailClaim.clear();
  for (const XEOInboxModel& message : list) {
    // Global messages never enter the delete list, even when read.
    if (message.read && !message.glb) lisMailCanDelete.push_back(message);
    if (InboxManager::IsClaimable(message)) lisMailClaim.push_back(message);
  }
  btnClearAll->interactable = !lisMailCanDelete.empty();
  btnClaimAll->interactable = !lisMailClaim.empty();
  globalNews = systemNews = false;
  // Hiding every row first covers a list that has shrunk: going from 5 messages to 2 leaves rows 2
  // to 4 hidden but kept for reuse.
  for (auto& row : listInboxItemUI)
    if (row) row->gameObject().SetActive(false);
  for (std::size_t i = 0; i < list.size(); ++i) {
    InboxItemUICtrl& row = RowAt(i);
    row.gameObject().SetActive(true);
    row.SetData(list[i]);
  }
  listInboxItemUILayout->ForceRebuild();
  globalNews = AnyUnread(manager.ListInboxGlobal());
  notifyGlobal->SetActive(globalNews);
  systemNews = AnyUnread(manager.ListInboxPerson());
  notifyPerson->SetActive(systemNews);
}

void PopupInboxCtrl::ShowTabGlobal() {
  if (GlobalTabShown()) return;
  PlayClickFeedback();
  SelectTab(true);
  UpdateUIData();
}

void PopupInboxCtrl::ShowTabPerson() {
  if (!GlobalTabShown()) return;
  PlayClickFeedback();
  SelectTab(false);
  UpdateUIData();
}

void PopupInboxCtrl::ClaimAllAction() {
  PlayClickFeedback();
  btnClaimAll->interactable = false;
  for (const XEOInboxModel& message : lisMailClaim)
    for (auto& row : listInboxItemUI)
      if (row && row->gameObject().activeSelf() && row->Data()._id == message._id) {
        row->ClaimItems();
        break;
      }
}

void PopupInboxCtrl::ClearAllAction() { PlayClickFeedback(); }

void PopupInboxCtrl::ConfirmDeleteAction() {
  btnClearAll->interactable = false;
  PlayClickFeedback();
  // The count is set before the first request goes out, so a reply can't find it stale. Success
  // and failure both count down, so one failed deletion doesn't hold back the reload.
  numbDelete = static_cast<int>(lisMailCanDelete.size());
  engine::Ref<PopupInboxCtrl> self = this;
  auto reload = [self] {
    if (PopupInboxCtrl* inbox = self.get()) inbox->ReloadAfterDelete();
  };
  for (const XEOInboxModel& message : lisMailCanDelete)
    InboxManager::Ins(context()).DeleteInboxToServer(message, reload, reload);
}

void PopupInboxCtrl::ReloadAfterDelete() {
  // Only the last reply fetches: with 3 deletions the count goes 2, 1, 0 and the third reply
  // reloads the inbox once.
  if (--numbDelete > 0) return;
  engine::Ref<PopupInboxCtrl> self = this;
  InboxManager::Ins(context()).FetchInboxFromServer(
      [self] {
        if (PopupInboxCtrl* inbox = self.get()) inbox->UpdateUIData();
      },
      {});
}

void PopupInboxCtrl::Close() { popupCtrl->Close(Utils::PopupAction::CloseScale); }

void FetchAndOpenInbox(engine::Context& context, std::function<PopupInboxCtrl*(engine::Context&)> create) {
  InboxManager& manager = InboxManager::Ins(context);
  if (!manager.Initialized()) return;
  // The context is kept as a plain pointer, so it has to outlive the fetch.
  engine::Context* ctx = &context;
  manager.FetchInboxFromServer(
      [ctx, create = std::move(create)] {
        if (PopupInboxCtrl* inbox = create(*ctx)) inbox->Open();
      },
      {});
}

}  // namespace game::XEOServerPlugins::Inbox
