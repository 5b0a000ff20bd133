#pragma once

#include "auth.hpp"
#include "backup_check.hpp"
#include "reply.hpp"
#include "requests.hpp"
#include "storage.hpp"

namespace gameserver {

// "gn", "lg" and "sg": issues profile numbers and tokens, loads and stores backups.
class ProfileService {
 public:
  ProfileService(Storage& storage, Authenticator& auth, BackupLimits limits)
      : storage_(storage), auth_(auth), limits_(limits) {}

  // `clientAddress` is where the request came from, for the limits on "gn".
  Reply handle(const ProfileRequest& request, std::string_view clientAddress);

  // The reply to a command refused before it reached the service.
  static Reply refusal(Status status);

 private:
  Reply generateId(const ProfileRequest& request, std::string_view clientAddress);
  Reply load(const Credentials& credentials);
  Reply save(const Credentials& credentials, const ProfileRequest& request);

  Storage& storage_;
  Authenticator& auth_;
  BackupLimits limits_;
};

}  // namespace gameserver
