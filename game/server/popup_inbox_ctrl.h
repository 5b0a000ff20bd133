#pragma once
// The inbox popup: a global and a personal tab, each a scrolling list of
// message rows, with claim-all and delete-read; badges mark the tabs that
// hold an unread message.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/server/inbox_reply.h"
#include "game/server/plugin_popup_controller.h"

namespace game::XEOServerPlugins::Inbox {

class InboxItemUICtrl;

class PopupInboxCtrl final : public engine::Component {
 public:
  engine::Ref<Utils::PopupController> popupCtrl;
  engine::Ref<engine::GameObject> notifyGlobal, notifyPerson;
  /// The global tab is the one shown exactly while its marker is active.
  engine::Ref<engine::GameObject> menuBtnGlobalActive, menuBtnPersonActive;
  /// Rows made so far, reused in order.
  std::vector<engine::Ref<InboxItemUICtrl>> listInboxItemUI;
  /// The prefab a new row is copied from.
  std::string inboxItemUICtrlTemplate;
  engine::Ref<engine::LayoutGroup> listInboxItemUILayout;
  engine::Ref<engine::Button> btnClearAll, btnClaimAll;
  /// The shown tab's deletable and claimable messages.
  std::vector<XEOInboxModel> lisMailCanDelete, lisMailClaim;
  /// An unread global / personal message exists.
  bool globalNews = false, systemNews = false;
  /// Delete replies still awaited.
  int numbDelete = 0;

  void Open();
  /// Redraws the shown tab and both tab badges.
  void UpdateUIData();
  void ShowTabGlobal();
  void ShowTabPerson();
  void ClaimAllAction();
  void ClearAllAction();
  void ConfirmDeleteAction();
  void ReloadAfterDelete();
  void Close();

  bool GlobalTabShown() const;

 private:
  void SelectTab(bool global);
  InboxItemUICtrl& RowAt(std::size_t index);
};

/// Once the inbox has started: fetches both lists, then opens the popup `create` makes (nothing when it makes
/// none); before that, nothing.
void FetchAndOpenInbox(engine::Context& context, std::function<PopupInboxCtrl*(engine::Context&)> create);

}  // namespace game::XEOServerPlugins::Inbox
