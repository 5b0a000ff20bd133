#include "game/core/compact_profile.h"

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

void PlayerDataShortCompact2::CopyDataCompact(const PlayerDataShortCompact2& source, SaveData& target) {
  target.level = source.b12;
  target.timeEndRemoveAdsVip3 = source.b101;
  target.timeEndRemoveAdsVip7 = source.b102;
  target.timeEndRemoveAdsVip30 = source.b103;
  target.tl_hourGlass = source.b144;
  target.tl_lightning = source.b146;
  target.free_lightning = source.b148;
  target.free_hourGlass = source.b149;
  target.dailyHeartClaim = source.b164;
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
  backup.b12 = data.level;
  backup.b101 = data.timeEndRemoveAdsVip3;
  backup.b102 = data.timeEndRemoveAdsVip7;
  backup.b103 = data.timeEndRemoveAdsVip30;
  backup.b144 = data.tl_hourGlass;
  backup.b146 = data.tl_lightning;
  backup.b148 = data.free_lightning;
  backup.b149 = data.free_hourGlass;
  backup.b161 = sources.zidudSkinData;
  backup.b163 = sources.badgeData;
  backup.b164 = data.dailyHeartClaim;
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
