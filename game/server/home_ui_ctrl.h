#pragma once
// The plug-ins' own home badge and inbox button: the new-message count on a
// badge, and a tap that fetches both lists and opens the inbox popup through
// the plug-ins' popup factory.

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"

namespace game::XEOServerPlugins::Inbox {

class HomeUICtrl final : public Singleton<HomeUICtrl> {
 public:
  engine::Ref<engine::GameObject> notifyInbox;
  engine::Ref<engine::UiText> txtNotifyInbox;

  /// Fetches both lists, then opens a fresh inbox popup; nothing before the inbox has started.
  void OpenInbox();
  /// The badge shown exactly while something is new, with the count.
  void UpdateNumbNewInbox();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine IEStart();

  int _callbackUpdateNumbNewInboxIndex = -1;
};

}  // namespace game::XEOServerPlugins::Inbox
