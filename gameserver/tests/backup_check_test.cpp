/*
 * Checks which texts pass as a backup and which problem is reported for the others. The inputs are
 * built with the test helpers and then damaged in one place each, so that a case reaches the stage
 * it is meant for: the size of the text, its Base64, the gzip stream, or the inflated size.
 */
#include "backup_check.hpp"

#include <gtest/gtest.h>

#include "test_backups.hpp"

namespace gameserver {
namespace {

TEST(BackupCheck, AcceptsWhatTheGameWrites) {
  const std::string text = make_backup(R"({"b12":41,"b144":0,"b164":false})");
  EXPECT_EQ(check_backup(text, {}), BackupProblem::None);
}

TEST(BackupCheck, RefusesWhatIsNotBase64OfOneGzipStream) {
  const std::string good = make_backup(R"({"b12":1})");
  // Without padding in this text, the "padding dropped" case below would pass the whole valid
  // backup.
  ASSERT_NE(good.find('='), std::string::npos);
  const std::string gz = gzip(R"({"b12":1})");
  struct Case {
    const char* name;
    std::string text;
    BackupProblem expected;
  };
  // A gzip stream ends in 8 bytes, a checksum and the length. "cut stream" loses the last 4 and
  // "bad checksum" has all 8 replaced. The empty text is valid Base64 of nothing, so it fails only
  // as gzip.
  const Case cases[] = {
      {"empty", "", BackupProblem::NotGzip},
      {"line break", good.substr(0, 8) + "\n" + good.substr(8), BackupProblem::NotBase64},
      {"padding dropped", good.substr(0, good.find('=')), BackupProblem::NotBase64},
      {"url alphabet", "-_-_", BackupProblem::NotBase64},
      {"padding in the middle", "QQ==" + good, BackupProblem::NotBase64},
      {"plain JSON", R"({"b12":1})", BackupProblem::NotBase64},
      {"zlib not gzip", base64(zlib_stream("{}")), BackupProblem::NotGzip},
      {"cut stream", base64(gz.substr(0, gz.size() - 4)), BackupProblem::NotGzip},
      {"bad checksum", base64(gz.substr(0, gz.size() - 8) + std::string(8, '\x01')), BackupProblem::NotGzip},
      {"trailing bytes", base64(gz + "xyz"), BackupProblem::NotGzip},
  };
  for (const auto& c : cases) EXPECT_EQ(check_backup(c.text, {}), c.expected) << c.name;
}

TEST(BackupCheck, CapsTheTextAndWhatItInflatesTo) {
  const BackupLimits limits{64 * 1024, 64 * 1024};
  // A gzip bomb: some 20 KB that inflate to 16 MiB.
  const std::string bomb = base64(gzip(std::string(16 * 1024 * 1024, '0')));
  // The bomb has to fit the text cap, or it would be refused before being inflated.
  ASSERT_LE(bomb.size(), limits.maxTextBytes);
  EXPECT_EQ(check_backup(bomb, limits), BackupProblem::InflatesTooLarge);

  EXPECT_EQ(check_backup(make_backup(std::string(limits.maxInflatedBytes, ' ')), limits), BackupProblem::None);
  EXPECT_EQ(check_backup(make_backup(std::string(limits.maxInflatedBytes + 1, ' ')), limits),
            BackupProblem::InflatesTooLarge);

  // Random text hardly compresses, so 100 KiB of it stays over the 64 KiB text cap.
  const std::string big = make_backup(random_text(100 * 1024));
  ASSERT_GT(big.size(), limits.maxTextBytes);
  EXPECT_EQ(check_backup(big, limits), BackupProblem::TooLarge);
}

TEST(BackupCheck, Base64DecodesAllPaddingForms) {
  EXPECT_EQ(decode_base64("TWFu"), "Man");
  EXPECT_EQ(decode_base64("TWE="), "Ma");
  EXPECT_EQ(decode_base64("TQ=="), "M");
  // One character carries 6 bits, too few for a byte; the next text fails because its length is no
  // multiple of 4.
  EXPECT_EQ(decode_base64("T==="), std::nullopt);
  EXPECT_EQ(decode_base64("TWF"), std::nullopt);
}

}  // namespace
}  // namespace gameserver
