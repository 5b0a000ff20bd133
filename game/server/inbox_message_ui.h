#pragma once
// The home screen's mailbox: shown from the level "level_mailbox" names, with
// badges and counts of the new messages; a tap opens the inbox.

#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"

namespace game {

class InboxMessageUI final : public SingletonComponent<InboxMessageUI> {
 public:
  /// The remote key of the saved level index from which the mailbox shows.
  static constexpr const char* kLevelMailboxKey = "level_mailbox";

  engine::Ref<engine::GameObject> btnMailBox;
  /// Badge objects and count labels; absent entries are skipped.
  std::vector<engine::Ref<engine::GameObject>> notifiInbox;
  std::vector<engine::Ref<engine::UiText>> lblNumbMessage;
  /// The mailbox is open for the player's level.
  bool isUnlock = false;

  /// Fetches both lists, then opens a fresh inbox popup.
  void InboxAction();
  /// Badges and counts shown exactly while something is new and the mailbox is open.
  void UpdateNumbNewInbox();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine IEStart();

  int _callbackUpdateNumbNewInboxIndex = -1;
};

}  // namespace game
