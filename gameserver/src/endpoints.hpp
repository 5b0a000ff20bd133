#pragma once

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
  Endpoints(Storage& storage, int tokensKept, BackupLimits limits, GnLimits gnLimits = {})
      : auth_(storage, tokensKept, gnLimits), profile_(storage, auth_, limits), inbox_(storage) {}

  // `clientAddress`: where the request came from, for the limits on "gn".
  Reply profile(std::string_view contentType, std::string_view body, std::string_view clientAddress = "");
  Reply inbox(std::string_view contentType, std::string_view body);

 private:
  Authenticator auth_;
  ProfileService profile_;
  InboxService inbox_;
};

// "application/json", with or without parameters such as a charset.
bool is_json_content_type(std::string_view contentType);

}  // namespace gameserver
