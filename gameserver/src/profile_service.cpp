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

Reply ProfileService::handle(const ProfileRequest& request) {
  if (request.command == ProfileCommand::GenerateId) return generateId(request);
  const auto profile = auth_.authenticate(request.id, request.token);
  if (!profile) return answer(Status::Unauthorized);
  return request.command == ProfileCommand::Load ? load(*profile) : save(*profile, request);
}

Reply ProfileService::generateId(const ProfileRequest& request) {
  if (request.id.empty()) return answer(Status::BadRequest);
  const IssuedToken issued = auth_.issue(request.id, now_ms());
  ordered_json d;
  d["nId"] = std::to_string(issued.profile);
  d["tk"] = issued.token;
  return answer(Status::Ok, {{"d", std::move(d)}});
}

Reply ProfileService::load(ProfileNumber profile) {
  const auto backup = storage_.loadBackup(profile);
  // No backup yet: success without `d`, which the game reads as "nothing to restore".
  if (!backup) return answer(Status::Ok);
  ordered_json d;
  d["d"] = backup->data;
  d["vrs"] = backup->version;
  return answer(Status::Ok, {{"d", std::move(d)}});
}

Reply ProfileService::save(ProfileNumber profile, const ProfileRequest& request) {
  if (check_backup(request.data, limits_) != BackupProblem::None) return answer(Status::InvalidBackup);
  BackupWrite write{profile, request.data, request.version, request.platform, request.appVersion, now_ms()};
  if (storage_.saveBackup(write) == SaveOutcome::StaleVersion) return answer(Status::StaleVersion);
  return answer(Status::Ok);
}

}  // namespace gameserver
