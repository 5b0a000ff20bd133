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

  // The reply, or none when it comes later through `later`: a load or save settles once
  // the storage is done (a save once its commit is durable), on the storage's own thread
  // when it queues its statements.
  // `clientAddress` is where the request came from, for the limits on "gn".
  std::optional<Reply> handle(const ProfileRequest& request, std::string_view clientAddress, const Respond& later);

  // The reply to a command refused before it reached the service.
  static Reply refusal(Status status);

 private:
  Reply generateId(const ProfileRequest& request, std::string_view clientAddress);
  void load(const Credentials& credentials, const Respond& later);
  std::optional<Reply> save(const Credentials& credentials, const ProfileRequest& request, const Respond& later);

  Storage& storage_;
  Authenticator& auth_;
  BackupLimits limits_;
};

}  // namespace gameserver
