#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "auth.hpp"
#include "backup_check.hpp"
#include "inbox_service.hpp"
#include "profile_service.hpp"
#include "reply.hpp"
#include "storage.hpp"

namespace gameserver {

inline constexpr const char* kProfilePath = "/drovan/res";
inline constexpr const char* kInboxPath = "/xeo/api/res";

// Runs a job on a thread that may wait.
using Offload = std::function<void(std::function<void()>)>;

// The two endpoints from raw body to reply, apart from HTTP itself, so tests and the
// fuzzer can drive them without a socket.
class Endpoints {
 public:
  Endpoints(Storage& storage, TokenRules tokens, BackupLimits limits, GnLimits gnLimits = {});

  // `clientAddress`: where the request came from, for the limits on "gn". Waits for
  // the reply.
  Reply profile(std::string_view contentType, std::string_view body, std::string_view clientAddress = "");
  Reply inbox(std::string_view contentType, std::string_view body);

  // The same for a thread that must not wait (one on the sockets): a refusal, a read
  // the storage answers at once, and a write it queues are taken here, the rest goes
  // to `toWorker` (null: run here). The reply comes through `respond`, maybe from
  // another thread and after these return; the views given must live until then.
  void profile(std::string_view contentType, std::string_view body, std::string_view clientAddress,
               const Offload& toWorker, Respond respond);
  void inbox(std::string_view contentType, std::string_view body, const Offload& toWorker, Respond respond);

 private:
  Authenticator auth_;
  ProfileService profile_;
  InboxService inbox_;
  // Over the storage's view that never waits, when it has one.
  std::optional<ProfileService> profileAtOnce_;
  std::optional<InboxService> inboxAtOnce_;
};

// "application/json", with or without parameters such as a charset.
bool is_json_content_type(std::string_view contentType);

}  // namespace gameserver
