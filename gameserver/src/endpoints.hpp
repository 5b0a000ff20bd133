#pragma once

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

// The two endpoints from raw body to reply, apart from HTTP itself, so tests and the
// fuzzer can drive them without a socket.
class Endpoints {
 public:
  Endpoints(Storage& storage, int tokensKept, BackupLimits limits, GnLimits gnLimits = {});

  // `clientAddress`: where the request came from, for the limits on "gn".
  Reply profile(std::string_view contentType, std::string_view body, std::string_view clientAddress = "");
  Reply inbox(std::string_view contentType, std::string_view body);

  // The same for a thread that must not wait: a refusal, and a read the storage answers
  // at once, come back as the reply; the rest as the job for a worker, which holds on
  // to the views it was given.
  Answer profileAnswer(std::string_view contentType, std::string_view body, std::string_view clientAddress = "");
  Answer inboxAnswer(std::string_view contentType, std::string_view body);

 private:
  Authenticator auth_;
  ProfileService profile_;
  InboxService inbox_;
  // Over the storage's view that never waits, when it has one; for reads only.
  std::optional<ProfileService> profileAtOnce_;
  std::optional<InboxService> inboxAtOnce_;
};

// "application/json", with or without parameters such as a charset.
bool is_json_content_type(std::string_view contentType);

}  // namespace gameserver
