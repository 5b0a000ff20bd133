#pragma once
// The inbox's popups as the home screen's popup framework carries them: the
// two shells and their templates (the inbox list, its row, the detail), and
// the mailbox button the home screen places.

#include "engine/fwd.h"
#include "game/ui/popups/base_popup.h"

namespace game::XEOPlugins {
class HomePopupController;
}

namespace game {
class InboxMessageUI;
}

namespace game::XEOServerPlugins::Inbox {

/// The shell of the inbox popup; its template carries the `PopupInboxCtrl`.
class PopupSystemInBox final : public XEOPlugins::BasePopup {};
/// The shell of the detail popup; its template carries the `PopupInboxDetailCtrl`.
class PopupSystemInboxDetail final : public XEOPlugins::BasePopup {};

/// Registers the inbox's prefabs and adds its two templates to the home controller.
void AddInboxTemplates(XEOPlugins::HomePopupController& home);

/// The mailbox button with its badge, under `parent` (the home screen).
InboxMessageUI& AddMailbox(engine::Context& context, engine::Transform& parent);

}  // namespace game::XEOServerPlugins::Inbox
