#include "game/core/compact_profile.h"

#include <utility>

#include <fmt/format.h>

#include "engine/util/log.h"
#include "game/core/save_data_ranges.h"
#include "protocol/backup_codec.h"

namespace game {

void PlayerDataShortCompact2::VisitFields(engine::FieldVisitor& v) {
  v.Field("b12", b12);
  v.Field("b101", b101);
  v.Field("b102", b102);
  v.Field("b103", b103);
  v.Field("b144", b144);
  v.Field("b146", b146);
  v.Field("b148", b148);
  v.Field("b149", b149);
  v.Field("b155", b155);
  v.Field("b156", b156);
  v.Field("b157", b157);
  v.Field("b161", b161);
  v.Field("b163", b163);
  v.Field("b164", b164);
}

namespace {

// The save-record values a backup carries, each beside its backup key: one
// list for taking a backup and for restoring it.
template <class Backup, class Save, class Pair>
void ForEachCarriedValue(Backup& backup, Save& data, Pair pair) {
  pair(backup.b12, data.level);
  pair(backup.b101, data.timeEndRemoveAdsVip3);
  pair(backup.b102, data.timeEndRemoveAdsVip7);
  pair(backup.b103, data.timeEndRemoveAdsVip30);
  pair(backup.b144, data.tl_hourGlass);
  pair(backup.b146, data.tl_lightning);
  pair(backup.b148, data.free_lightning);
  pair(backup.b149, data.free_hourGlass);
  pair(backup.b164, data.dailyHeartClaim);
}

}  // namespace

void PlayerDataShortCompact2::CopyDataCompact(const PlayerDataShortCompact2& source, SaveData& target) {
  ForEachCarriedValue(source, target, [](const auto& stored, auto& value) { value = stored; });
  engine::log::Error("b101: {}", source.b101);
  engine::log::Error("b102: {}", source.b102);
  engine::log::Error("b103: {}", source.b103);
  engine::log::Error("b164: {}", source.b164 ? "True" : "False");
}

PlayerDataShortCompact2 MakeProfileBackup(SaveData& data, const BackupSources& sources) {
  PlayerDataShortCompact2 backup;
  if (sources.offers) {
    data.isVip3 = sources.offers->isVip3;
    data.isVip7 = sources.offers->isVip7;
    data.isVip30 = sources.offers->isVip30;
    backup.b155 = sources.offers->timeEndVip3;
    backup.b156 = sources.offers->timeEndVip7;
    backup.b157 = sources.offers->timeEndVip30;
  }
  ForEachCarriedValue(backup, std::as_const(data), [](auto& stored, const auto& value) { stored = value; });
  backup.b161 = sources.zidudSkinData;
  backup.b163 = sources.badgeData;
  return backup;
}

bool ApplyProfileBackup(const PlayerDataShortCompact2& backup, std::int64_t version, SaveData& data) {
  data.versionSave = version;
  data.isSyncServerData = true;
  // A backup from behind the device's progress would take levels away.
  if (backup.b12 < data.level) return false;
  PlayerDataShortCompact2::CopyDataCompact(backup, data);
  KeepIndexesInRange(data);
  if (!data.userName.empty()) data.isRegisted = true;
  return true;
}

std::string WriteProfileBackupText(const PlayerDataShortCompact2& backup) {
  return protocol::EncodeBackup(engine::WriteRecordJson(backup));
}

engine::RecordReadResult ReadProfileBackupText(std::string_view text, PlayerDataShortCompact2& backup) {
  const protocol::DecodedBackup decoded = protocol::DecodeBackup(text);
  switch (decoded.problem) {
    case protocol::BackupProblem::None: break;
    case protocol::BackupProblem::NotBase64: return {"backup text: not Base64"};
    case protocol::BackupProblem::NotGzip: return {"backup text: not a gzip stream"};
    case protocol::BackupProblem::InflatesTooLarge:
      return {fmt::format("backup text: inflates past {} bytes", protocol::kDefaultInflateCap)};
  }
  engine::RecordReadResult read = engine::ReadRecordJson(decoded.json, backup);
  if (!read) read.error = "backup text: " + read.error;
  return read;
}

}  // namespace game
