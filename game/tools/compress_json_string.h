#pragma once
// Compares the sizes of the save record's short forms before and after the
// backup's compression (gzip, then Base64), in the engine's log.

#include <optional>
#include <string>
#include <string_view>

#include "engine/records/record.h"

namespace game {

struct SaveData;
struct BackupSources;

/// The older short-key form of the save record; it declares no fields.
struct PlayerDataShortCompact : engine::Record {
  void VisitFields(engine::FieldVisitor&) override {}
};

class CompressJsonString {
 public:
  /// gzip, then Base64.
  static std::string Compress(std::string_view jsonString);
  /// Base64-decoded, then gunzipped; nothing when it is not such a text.
  static std::optional<std::string> Decompress(std::string_view compressedString);
  /// Logs the three short forms' lengths before and after compression, and the first one's round trip.
  static void ComPareData(SaveData& data, const BackupSources& sources);
};

}  // namespace game
