/*
 * Fetches the remote level-version table once and answers lookups from it. Start launches
 * ReadTable, which suspends until remote configuration is done, then fills the optional that
 * GetData checks on each call.
 */
#include "game/analytics/firebase_remote_level_version_controller.h"

#include "game/analytics/firebase_parameters.h"
#include "game/level/remote_config_reader.h"

namespace game {

std::optional<RemoteLevelVersionItem> FirebaseRemoteLevelVersionController::GetData(const std::string& level) const {
  const std::optional<std::int64_t> number = analytics::ParseLevel(level);
  if (!remoteLevelVersionData || !number) return std::nullopt;
  return remoteLevelVersionData->GetData(static_cast<std::int32_t>(*number));
}

void FirebaseRemoteLevelVersionController::Start() { StartRoutine(ReadTable()); }

engine::Routine FirebaseRemoteLevelVersionController::ReadTable() {
  co_await WaitRemoteConfigDone();
  RemoteLevelVersionData table;
  // The member is assigned only after a successful read, so a failure leaves it empty.
  if (ReadRemoteRecord(context(), KEY_REMOTE, table)) remoteLevelVersionData = std::move(table);
}

}  // namespace game
