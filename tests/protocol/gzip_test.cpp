#include <gtest/gtest.h>

#include "protocol/base64.h"
#include "protocol/gzip.h"
#include "tests/support/gzip_bomb.h"

namespace protocol {
namespace {

std::string NoisyBytes(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t x = 2463534242u;  // xorshift: incompressible and repeatable
  for (char& c : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x & 0xFF);
  }
  return bytes;
}

TEST(Gzip, RoundTripsEmptyTextAndDataLongerThanOneBuffer) {
  const std::string cases[] = {"", R"({"b12":41})", std::string(100000, 'a'), NoisyBytes(70000)};
  for (const std::string& bytes : cases) {
    const std::string stream = GzipCompress(bytes);
    ASSERT_GE(stream.size(), 18u);
    EXPECT_EQ(stream.substr(0, 3), "\x1f\x8b\x08") << "gzip magic and deflate method";
    const Gunzipped inflated = GzipDecompress(stream);
    EXPECT_EQ(inflated.problem, GunzipProblem::None) << bytes.size();
    EXPECT_EQ(inflated.bytes, bytes) << bytes.size();
    EXPECT_EQ(GzipCheck(stream), GunzipProblem::None) << bytes.size();
  }
}

TEST(Gzip, ReadsAStreamFromAnotherWriter) {
  // Written elsewhere with a file name, a time stamp and level 9.
  const auto stream =
      DecodeBase64("H4sICADxU2UC/3Byb2ZpbGUuanNvbgCrVkoyNFKyMjHUUUoyBTJMDQwMgExDMxMlq5Ki0tRaAHGUuB4hAAAA");
  ASSERT_TRUE(stream);
  EXPECT_EQ(GzipDecompress(*stream).bytes, R"({"b12":41,"b52":5000,"b164":true})");
}

TEST(Gzip, RejectsAnythingButOneWholeValidStream) {
  const std::string good = GzipCompress("the player's profile, long enough to have a body");
  std::string badCheck = good;
  badCheck[badCheck.size() - 6] ^= 0x01;  // inside the CRC-32 of the trailer
  std::string badBody = good;
  badBody[12] ^= 0x40;
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"plain text", "not a gzip stream at all"},
      {"header only", good.substr(0, 10)},
      {"cut off", good.substr(0, good.size() - 3)},
      {"damaged check value", badCheck},
      {"damaged body", badBody},
      {"bytes after the end", good + "x"},
      {"two streams", good + good},
  };
  for (const auto& [what, stream] : cases) {
    const Gunzipped inflated = GzipDecompress(stream);
    EXPECT_EQ(inflated.problem, GunzipProblem::NotGzip) << what;
    EXPECT_TRUE(inflated.bytes.empty()) << what;
    EXPECT_EQ(GzipCheck(stream), GunzipProblem::NotGzip) << what;
  }
}

TEST(Gzip, TheCapHoldsToTheByte) {
  const std::string bytes = NoisyBytes(50000);
  const std::string stream = GzipCompress(bytes);
  EXPECT_EQ(GzipDecompress(stream, bytes.size()).bytes, bytes);
  EXPECT_EQ(GzipCheck(stream, bytes.size()), GunzipProblem::None);
  const Gunzipped over = GzipDecompress(stream, bytes.size() - 1);
  EXPECT_EQ(over.problem, GunzipProblem::TooLarge);
  EXPECT_TRUE(over.bytes.empty());
  EXPECT_EQ(GzipCheck(stream, bytes.size() - 1), GunzipProblem::TooLarge);
}

TEST(Gzip, ABombIsRefusedAtTheDefaultCap) {
  // The helper's stream is a real one: a small bomb inflates whole under a cap that allows it.
  const Gunzipped small = GzipDecompress(nembrix::testing::GzipBomb(3), 3 * 1024 * 1024);
  ASSERT_EQ(small.problem, GunzipProblem::None);
  EXPECT_EQ(small.bytes, std::string(3 * 1024 * 1024, '\0'));

  // About 700 KB that would inflate to 700 MiB: stopped at 1 MiB.
  const std::string bomb = nembrix::testing::GzipBomb(700);
  EXPECT_LT(bomb.size(), 800u * 1024);
  EXPECT_GT(bomb.size(), 600u * 1024);
  EXPECT_EQ(GzipDecompress(bomb).problem, GunzipProblem::TooLarge);
  EXPECT_EQ(GzipCheck(bomb), GunzipProblem::TooLarge);
}

// A thread inflates every stream with one inflater: what a refused stream left in it,
// unread input or a half-read body, must not reach the next.
TEST(Gzip, AStreamAfterARefusedOneInflatesWhole) {
  const std::string good = GzipCompress("the next player's profile");
  const std::string refused[] = {good + "trailing bytes", good.substr(0, good.size() - 3),
                                 nembrix::testing::GzipBomb(2), "not a gzip stream at all"};
  for (const std::string& stream : refused) {
    EXPECT_NE(GzipDecompress(stream, 1024 * 1024).problem, GunzipProblem::None);
    EXPECT_EQ(GzipDecompress(good).bytes, "the next player's profile");
    EXPECT_NE(GzipCheck(stream, 1024 * 1024), GunzipProblem::None);
    EXPECT_EQ(GzipCheck(good), GunzipProblem::None);
  }
}

}  // namespace
}  // namespace protocol
