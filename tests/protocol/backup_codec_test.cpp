/*
 * Checks that a backup text is the Base64 form of a gzip stream of JSON, and that bad texts are
 * refused with the problem that fits. DecodeBackup and CheckBackup must agree on each case, the
 * latter giving only the verdict.
 */
#include <gtest/gtest.h>

#include "protocol/backup_codec.h"
#include "protocol/base64.h"
#include "tests/support/gzip_bomb.h"

namespace protocol {
namespace {

TEST(BackupCodec, TheTextIsBase64OfOneGzipStreamOfTheJson) {
  const std::string json = R"({"b12":41,"b164":true})";
  const std::string text = EncodeBackup(json);
  EXPECT_EQ(text, EncodeBase64(GzipCompress(json)));
  // Four Base64 characters carry exactly three bytes, here 1f 8b 08, so the prefix does not depend
  // on the JSON.
  EXPECT_EQ(text.substr(0, 4), "H4sI") << "the gzip magic, in Base64";
  const DecodedBackup decoded = DecodeBackup(text);
  EXPECT_EQ(decoded.problem, BackupProblem::None);
  EXPECT_EQ(decoded.json, json);
  EXPECT_EQ(CheckBackup(text), BackupProblem::None);
}

TEST(BackupCodec, EachBadTextIsRefusedAsWhatItIs) {
  const std::string gz = GzipCompress(R"({"b12":41})");
  const struct {
    const char* what;
    std::string text;
    BackupProblem problem;
  } cases[] = {
      {"not Base64", "H4sI!!!!", BackupProblem::NotBase64},
      {"Base64 of plain JSON", EncodeBase64(R"({"b12":41})"), BackupProblem::NotGzip},
      {"a cut stream", EncodeBase64(gz.substr(0, 20)), BackupProblem::NotGzip},
      {"a 700 KB bomb", EncodeBase64(nembrix::testing::GzipBomb(700)), BackupProblem::InflatesTooLarge},
  };
  for (const auto& c : cases) {
    const DecodedBackup decoded = DecodeBackup(c.text);
    EXPECT_EQ(decoded.problem, c.problem) << c.what;
    // A refused text must leave no partly inflated JSON behind.
    EXPECT_TRUE(decoded.json.empty()) << c.what;
    EXPECT_EQ(CheckBackup(c.text), c.problem) << c.what;
  }
}

}  // namespace
}  // namespace protocol
