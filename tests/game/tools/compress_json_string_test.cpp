// The save-encoding comparison of the save record's short forms.

#include <gtest/gtest.h>

#include "engine/records/record_json.h"
#include "game/core/compact_profile.h"
#include "game/core/save_data.h"
#include "game/tools/compress_json_string.h"
#include "tests/support/log_capture.h"

namespace nembrix::testing {
namespace {

using game::CompressJsonString;

// Compares the complete log in order, so an added, dropped or reworded line fails. The odd labels
// are part of the expected text.
TEST(CompressJsonString, TheComparisonLogsTheThreeFormsAndTheFirstRoundTrip) {
  game::SaveData data;
  data.level = 41;
  data.tl_hourGlass = 9;
  const std::string backup = engine::WriteRecordJson(game::MakeProfileBackup(data, {}));
  // Confirms that the backup carries the level under its short name before its size is used as an
  // expected number.
  ASSERT_NE(backup.find("\"b12\":41"), std::string::npos);
  LogCapture log;
  CompressJsonString::ComPareData(data, {});
  const std::string compressedEmpty = CompressJsonString::Compress("{}");
  // Two texts are measured: the lines labelled Length22 give the sizes for the full backup, while
  // the others concern the two-character {} and its compressed form.
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                "Original JSON String: {}", "Original JSON String Length: 2", "Original JSON String Length2: 2",
                "Original JSON String Length22: " + std::to_string(backup.size()),
                "Compressed String (Base64): " + compressedEmpty,
                "Compressed String Length: " + std::to_string(compressedEmpty.size()),
                "Compressed String Length2: " + std::to_string(compressedEmpty.size()),
                "Compressed String Length22: " + std::to_string(CompressJsonString::Compress(backup).size()),
                "Decompressed JSON String: {}", "Decompressed JSON String Length: 2"}));
}

TEST(CompressJsonString, CompressAndDecompressAreTheBackupsCodec) {
  // The last text contains a two-byte UTF-8 character, so the round trip has to keep bytes outside
  // ASCII.
  for (const std::string json : {"", "{}", "{\"b12\":41,\"b161\":\"h\xC3\xA9\"}"}) {
    EXPECT_EQ(CompressJsonString::Decompress(CompressJsonString::Compress(json)), json);
  }
  // Unusable input is answered with nullopt instead of an exception, both for text outside the
  // Base64 alphabet and for well-formed Base64 whose bytes are not compressed data.
  EXPECT_EQ(CompressJsonString::Decompress("not base64!"), std::nullopt);
  EXPECT_EQ(CompressJsonString::Decompress("aGVsbG8="), std::nullopt);
}

}  // namespace
}  // namespace nembrix::testing
