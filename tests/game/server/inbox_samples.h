#pragma once
// Inbox messages and views in representative states, for the gallery and the view tests.

#include <vector>

#include "game/server/inbox_reply.h"

namespace engine {
class Context;
}

namespace game::XEOServerPlugins::Inbox {
class PopupInboxCtrl;
class PopupInboxDetailCtrl;
}  // namespace game::XEOServerPlugins::Inbox

namespace nembrix::testing {

/// Three global messages (one unread with rewards) and two personal ones.
std::vector<game::XEOServerPlugins::Inbox::XEOInboxModel> SampleGlobalMessages();
std::vector<game::XEOServerPlugins::Inbox::XEOInboxModel> SamplePersonalMessages();

/// Puts the samples in the inbox manager's lists and opens a fresh inbox popup on them.
game::XEOServerPlugins::Inbox::PopupInboxCtrl* OpenSampleInbox(engine::Context& ctx);
/// Opens the detail of the first personal sample.
game::XEOServerPlugins::Inbox::PopupInboxDetailCtrl* OpenSampleDetail(engine::Context& ctx);

}  // namespace nembrix::testing
