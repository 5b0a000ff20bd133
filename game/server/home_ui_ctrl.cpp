/*
 * Keeps a badge in step with the inbox manager's new-message count. A routine waits frame by frame
 * until the manager is initialized, then registers a callback that redraws the badge; OnDestroy
 * removes it by the index kept from registration.
 */
#include "game/server/home_ui_ctrl.h"

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/server/inbox_manager.h"
#include "game/server/plugin_popup_manager.h"
#include "game/server/popup_inbox_ctrl.h"

namespace game::XEOServerPlugins::Inbox {

void HomeUICtrl::Start() { StartRoutine(IEStart()); }

void HomeUICtrl::OnDestroy() {
  // The index is still -1 when the object is destroyed before the wait ended, and then there is
  // nothing to remove.
  if (_callbackUpdateNumbNewInboxIndex >= 0)
    InboxManager::Ins(context()).RemoveCallbackUpdateNumbNewInbox(_callbackUpdateNumbNewInboxIndex);
}

engine::Routine HomeUICtrl::IEStart() {
  InboxManager& manager = InboxManager::Ins(context());
  while (!manager.Initialized()) co_await engine::EndOfFrame{};
  engine::Ref<HomeUICtrl> self = this;
  _callbackUpdateNumbNewInboxIndex = manager.AddCallbackUpdateNumbNewInbox([self] {
    // The manager can hold this callback longer than the badge lives, so the reference is checked
    // on each call.
    if (HomeUICtrl* badge = self.get()) badge->UpdateNumbNewInbox();
  });
}

void HomeUICtrl::UpdateNumbNewInbox() {
  const std::int32_t count = InboxManager::Ins(context()).NumbNewInbox();
  if (engine::GameObject* badge = notifyInbox.get()) badge->SetActive(count > 0);
  if (engine::UiText* label = txtNotifyInbox.get()) label->text = fmt::format("{}", count);
}

void HomeUICtrl::OpenInbox() {
  FetchAndOpenInbox(context(), [](engine::Context& ctx) {
    return Common::PopupManager::Ins(ctx).CreateInstance<PopupInboxCtrl>();
  });
}

}  // namespace game::XEOServerPlugins::Inbox
