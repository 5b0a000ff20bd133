#pragma once
// The inbox's replies, as the server sends them and the game reads them.

#include <cstddef>

namespace protocol {

/// The most bytes a fetch of the inbox ("fetchRecvInbox", "fetchGlbInbox") answers with.
/// The game reads replies of up to 1 MiB (its web requests' cap); half of that leaves
/// room for the reply's own growth. The server fills a fetch with the newest messages
/// that fit, leaving out any that would take it past this.
inline constexpr std::size_t kMaxInboxFetchReplyBytes = 512 * 1024;

}  // namespace protocol
