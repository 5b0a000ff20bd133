#include "profile_service.hpp"

#include <functional>

#include "clock.hpp"
#include "json_writer.hpp"
#include "protocol/backup_version.h"

namespace gameserver {
namespace {

// The game reads `stt` as text: "0" is success. `writeD` writes the members of `d`, if any.
Reply answer(Status status, const std::function<void(JsonWriter&)>& writeD = {}, std::size_t expectedBytes = 64) {
  JsonWriter out(expectedBytes);
  out.beginObject().key("stt").text(std::to_string(static_cast<int>(status)));
  if (writeD) {
    out.key("d").beginObject();
    writeD(out);
    out.endObject();
  }
  out.endObject();
  return {200, out.take(), status};
}

}  // namespace

Reply ProfileService::refusal(Status status) { return answer(status); }

std::optional<Reply> ProfileService::handle(const ProfileRequest& request, std::string_view clientAddress,
                                            const Respond& later) {
  if (request.command == ProfileCommand::GenerateId) return generateId(request, clientAddress);
  const auto credentials = credentials_of(request.id, request.token);
  if (!credentials) return answer(Status::Unauthorized);
  if (request.command != ProfileCommand::Load) return save(*credentials, request, later);
  load(*credentials, later);
  return std::nullopt;
}

Reply ProfileService::generateId(const ProfileRequest& request, std::string_view clientAddress) {
  if (request.id.empty()) return answer(Status::BadRequest);
  const auto slowDown = [] {
    Reply refused = answer(Status::TooManyRequests);
    refused.httpStatus = 429;
    return refused;
  };
  // Only the player's own client holds a token of theirs: no one else can use up the
  // renewal, so it is not counted against the id.
  std::optional<IssuedToken> issued = auth_.renew(request.id, request.token, now_ms());
  if (!issued) {
    if (!auth_.mayIssue(request.id, clientAddress)) return slowDown();
    issued = auth_.issue(request.id, now_ms());
    if (!issued) return slowDown();
  }
  return answer(Status::Ok,
                [&](JsonWriter& d) { d.key("nId").text(std::to_string(issued->profile)).key("tk").text(issued->token); });
}

void ProfileService::load(const Credentials& credentials, const Respond& later) {
  storage_.loadBackupThen(credentials.profile, credentials.tokenHash, now_ms(),
                          [later](const Guarded<std::optional<StoredBackup>>& backup, std::exception_ptr error) {
                            if (error) return later(server_error(answer(Status::ServerError), what(error)));
                            if (!backup.authorized) return later(answer(Status::Unauthorized));
                            // No backup yet: success without `d`, which the game reads as "nothing to restore".
                            if (!backup.value) return later(answer(Status::Ok));
                            const StoredBackup& stored = *backup.value;
                            later(answer(
                                Status::Ok,
                                [&](JsonWriter& d) { d.key("d").text(stored.data).key("vrs").number(stored.version); },
                                stored.data.size() + 64));
                          });
}

std::optional<Reply> ProfileService::save(const Credentials& credentials, const ProfileRequest& request,
                                          const Respond& later) {
  // Checked before the write: a caller without the token is still told only that.
  const auto refuse = [&](Status status) {
    return answer(storage_.hasToken(credentials.profile, credentials.tokenHash) ? status : Status::Unauthorized);
  };
  // A version with no room above it would leave the game nothing to count up to:
  // refused as a stale one is, changing nothing.
  if (request.version > protocol::kMaxBackupVersion) return refuse(Status::StaleVersion);
  // No inflating runs inside a transaction.
  if (check_backup(request.data, limits_) != BackupProblem::None) return refuse(Status::InvalidBackup);
  const BackupWrite write{credentials.profile, request.data,      request.version,
                          request.platform,    request.appVersion, now_ms()};
  storage_.saveBackupThen(credentials.tokenHash, write,
                          [later](const Guarded<SaveOutcome>& saved, std::exception_ptr error) {
                            if (error) return later(server_error(answer(Status::ServerError), what(error)));
                            if (!saved.authorized) return later(answer(Status::Unauthorized));
                            later(answer(saved.value == SaveOutcome::StaleVersion ? Status::StaleVersion : Status::Ok));
                          });
  return std::nullopt;
}

}  // namespace gameserver
