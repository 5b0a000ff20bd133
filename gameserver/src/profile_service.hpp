#pragma once

#include <optional>
#include <string_view>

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

  // The reply, or none when it comes later through `later`: a save settles once its
  // commit is durable, on the committing thread when the storage queues its writes.
  // `clientAddress` is where the request came from, for the limits on "gn".
  std::optional<Reply> handle(const ProfileRequest& request, std::string_view clientAddress, const Respond& later);

  // The reply to a command refused before it reached the service.
  static Reply refusal(Status status);

 private:
  Reply generateId(const ProfileRequest& request, std::string_view clientAddress);
  Reply load(const Credentials& credentials);
  std::optional<Reply> save(const Credentials& credentials, const ProfileRequest& request, const Respond& later);

  Storage& storage_;
  Authenticator& auth_;
  BackupLimits limits_;
};

}  // namespace gameserver
