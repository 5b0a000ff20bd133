/*
 * Shows or hides the home mailbox and writes the new-message count on its labels. Its start
 * routine hides everything, waits for the inbox manager, registers for counts, then waits for the
 * remote config to decide whether the level is high enough. From then on each count the manager
 * reports refreshes the badges.
 */
#include "game/server/inbox_message_ui.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/level/remote_config_reader.h"
#include "game/server/inbox_manager.h"
#include "game/server/inbox_popups.h"
#include "game/server/popup_inbox_ctrl.h"
#include "game/ui/popups/popup_controllers.h"
#include "platform/remote_config/remote_config.h"

namespace game {

using XEOServerPlugins::Inbox::InboxManager;

void InboxMessageUI::Start() { StartRoutine(IEStart()); }

void InboxMessageUI::OnDestroy() {
  // Stays -1 until the start routine has registered, so an earlier destroy has nothing to remove.
  if (_callbackUpdateNumbNewInboxIndex >= 0)
    InboxManager::Ins(context()).RemoveCallbackUpdateNumbNewInbox(_callbackUpdateNumbNewInboxIndex);
}

engine::Routine InboxMessageUI::IEStart() {
  if (btnMailBox) btnMailBox->SetActive(false);
  for (auto& badge : notifiInbox)
    if (badge) badge->SetActive(false);
  for (auto& label : lblNumbMessage)
    if (label) label->gameObject().SetActive(false);
  InboxManager& manager = InboxManager::Ins(context());
  while (!manager.Initialized()) co_await engine::EndOfFrame{};
  engine::Ref<InboxMessageUI> self = this;
  // The manager calls back at once, while isUnlock is still false, so the badges stay hidden.
  _callbackUpdateNumbNewInboxIndex = manager.AddCallbackUpdateNumbNewInbox([self] {
    if (InboxMessageUI* mailbox = self.get()) mailbox->UpdateNumbNewInbox();
  });
  while (!RemoteConfigDone()) co_await engine::EndOfFrame{};
  int levelUnlock = 0;
  if (const auto* remote = context().GetSubsystem<platform::RemoteConfig>()) {
    const std::optional<double> value = remote->GetValue(kLevelMailboxKey).AsDouble();
    // The bounds keep the cast to int defined. 5.9 becomes 5; a missing or unusable value leaves
    // 0.
    if (value && std::isfinite(*value) && std::abs(*value) < 1e9) levelUnlock = static_cast<int>(*value);
  }
  const SaveData* data = DataManager::LiveData();
  // Without a loaded save the mailbox stays locked.
  isUnlock = data && data->level >= levelUnlock;
  if (btnMailBox) btnMailBox->SetActive(isUnlock);
  // Needed again: the count may have come in while the mailbox was still locked.
  UpdateNumbNewInbox();
}

void InboxMessageUI::UpdateNumbNewInbox() {
  const std::int32_t count = InboxManager::Ins(context()).NumbNewInbox();
  const bool shown = count > 0 && isUnlock;
  for (auto& badge : notifiInbox)
    if (badge) badge->SetActive(shown);
  for (auto& label : lblNumbMessage) {
    if (!label) continue;
    label->gameObject().SetActive(shown);
    label->text = fmt::format("{}", count);
  }
}

void InboxMessageUI::InboxAction() {
  XEOServerPlugins::Inbox::FetchAndOpenInbox(context(), [](engine::Context& ctx) {
    auto* shell = XEOPlugins::HomePopupController::CreateNewInstance<XEOServerPlugins::Inbox::PopupSystemInBox>(ctx);
    return shell ? shell->GetComponent<XEOServerPlugins::Inbox::PopupInboxCtrl>() : nullptr;
  });
}

}  // namespace game
