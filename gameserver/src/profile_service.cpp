#include "profile_service.hpp"

#include <nlohmann/json.hpp>

#include "clock.hpp"

namespace gameserver {
namespace {

using nlohmann::ordered_json;

Reply answer(Status status, ordered_json body = ordered_json::object()) {
  // The game reads `stt` as text: "0" is success.
  ordered_json out;
  out["stt"] = std::to_string(static_cast<int>(status));
  for (auto& [key, value] : body.items()) out[key] = std::move(value);
  return {200, out.dump(), status};
}

}  // namespace

Reply ProfileService::refusal(Status status) { return answer(status); }

std::optional<Reply> ProfileService::handle(const ProfileRequest& request, std::string_view clientAddress,
                                            const Respond& later) {
  if (request.command == ProfileCommand::GenerateId) return generateId(request, clientAddress);
  const auto credentials = credentials_of(request.id, request.token);
  if (!credentials) return answer(Status::Unauthorized);
  if (request.command == ProfileCommand::Load) return load(*credentials);
  return save(*credentials, request, later);
}

Reply ProfileService::generateId(const ProfileRequest& request, std::string_view clientAddress) {
  if (request.id.empty()) return answer(Status::BadRequest);
  if (!auth_.mayIssue(request.id, clientAddress)) {
    Reply slowDown = answer(Status::TooManyRequests);
    slowDown.httpStatus = 429;
    return slowDown;
  }
  const IssuedToken issued = auth_.issue(request.id, now_ms());
  ordered_json d;
  d["nId"] = std::to_string(issued.profile);
  d["tk"] = issued.token;
  return answer(Status::Ok, {{"d", std::move(d)}});
}

Reply ProfileService::load(const Credentials& credentials) {
  const auto backup = storage_.loadBackup(credentials.profile, credentials.tokenHash, now_ms());
  if (!backup.authorized) return answer(Status::Unauthorized);
  // No backup yet: success without `d`, which the game reads as "nothing to restore".
  if (!backup.value) return answer(Status::Ok);
  ordered_json d;
  d["d"] = backup.value->data;
  d["vrs"] = backup.value->version;
  return answer(Status::Ok, {{"d", std::move(d)}});
}

std::optional<Reply> ProfileService::save(const Credentials& credentials, const ProfileRequest& request,
                                          const Respond& later) {
  // The backup is checked before its write so no inflating runs inside a transaction;
  // a caller without the token is still told only that.
  if (check_backup(request.data, limits_) != BackupProblem::None)
    return answer(storage_.hasToken(credentials.profile, credentials.tokenHash) ? Status::InvalidBackup
                                                                                : Status::Unauthorized);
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
