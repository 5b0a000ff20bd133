/*
 * Packs JSON text through the backup codec, unpacks it again, and logs what the packing does to
 * the length of three texts. ComPareData sends all three through Compress but only the first back
 * through Decompress, so the log shows one whole round trip. No state is kept between calls.
 */
#include "game/tools/compress_json_string.h"

#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "game/core/compact_profile.h"
#include "game/core/save_data.h"
#include "protocol/backup_codec.h"

namespace game {

std::string CompressJsonString::Compress(std::string_view jsonString) { return protocol::EncodeBackup(jsonString); }

std::optional<std::string> CompressJsonString::Decompress(std::string_view compressedString) {
  protocol::DecodedBackup decoded = protocol::DecodeBackup(compressedString);
  if (decoded.problem != protocol::BackupProblem::None) return std::nullopt;
  // The move is written out because a member of a local variable is not moved implicitly on
  // return; without it the whole text would be copied.
  return std::move(decoded.json);
}

void CompressJsonString::ComPareData(SaveData& data, const BackupSources& sources) {
  // The older form is filled from the record and its short copy, but holds nothing either way.
  const std::string json1 = engine::WriteRecordJson(PlayerDataShortCompact{});
  const std::string json2 = engine::WriteRecordJson(PlayerDataShortCompact{});
  const std::string json22 = engine::WriteRecordJson(MakeProfileBackup(data, sources));
  engine::log::Info("Original JSON String: {}", json1);
  engine::log::Info("Original JSON String Length: {}", json1.size());
  engine::log::Info("Original JSON String Length2: {}", json2.size());
  engine::log::Info("Original JSON String Length22: {}", json22.size());

  const std::string compressed1 = Compress(json1);
  engine::log::Info("Compressed String (Base64): {}", compressed1);
  engine::log::Info("Compressed String Length: {}", compressed1.size());
  engine::log::Info("Compressed String Length2: {}", Compress(json2).size());
  engine::log::Info("Compressed String Length22: {}", Compress(json22).size());

  // A failed decode is logged as an empty text of length 0, so the comparison still runs to its
  // end.
  const std::string decompressed = Decompress(compressed1).value_or("");
  engine::log::Info("Decompressed JSON String: {}", decompressed);
  engine::log::Info("Decompressed JSON String Length: {}", decompressed.size());
}

}  // namespace game
