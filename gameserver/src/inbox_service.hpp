#pragma once

#include <optional>

#include "auth.hpp"
#include "reply.hpp"
#include "requests.hpp"
#include "storage.hpp"

namespace gameserver {

// The six inbox commands. A player sees their own personal messages and every global
// one; read, claimed and deleted are kept per player, so a global message claimed by
// one player is still claimable by the next.
//
// New-message count: the number of messages the player can see (personal ones not
// deleted, plus all global ones) that the player has not read. A claim does not mark
// a message read; the game sends "readInbox" for that.
class InboxService {
 public:
  explicit InboxService(Storage& storage) : storage_(storage) {}

  // The reply, or none when it comes later through `later` (a count, from a storage
  // that queues its statements).
  std::optional<Reply> handle(const InboxRequest& request, const Respond& later);

  static Reply refusal(Status status);

 private:
  Reply act(const Credentials& credentials, const InboxRequest& request);

  Storage& storage_;
};

}  // namespace gameserver
