/*
 * Checks GzipCompress and GzipDecompress against each other, against a stream from another writer,
 * and against streams that are cut, damaged or followed by extra bytes.
 */
#include <gtest/gtest.h>

#include "game/core/base64.h"
#include "game/core/gzip.h"

namespace game {
namespace {

std::string NoisyBytes(std::size_t size) {
  std::string bytes(size, '\0');
  // The seed must not be zero, since xorshift would then give nothing but zeros.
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
  // The run of one letter is long only when unpacked, while the noise stays long in packed form
  // too, so both directions have to go past one buffer.
  const std::string cases[] = {"", R"({"b12":41})", std::string(100000, 'a'), NoisyBytes(70000)};
  for (const std::string& bytes : cases) {
    const std::string stream = GzipCompress(bytes);
    // A gzip stream has at least a 10-byte header and an 8-byte trailer, even for empty input.
    ASSERT_GE(stream.size(), 18u);
    EXPECT_EQ(stream.substr(0, 3), "\x1f\x8b\x08") << "gzip magic and deflate method";
    EXPECT_EQ(GzipDecompress(stream), bytes) << bytes.size();
  }
}

TEST(Gzip, ReadsAStreamFromAnotherWriter) {
  // Written elsewhere with a file name, a time stamp and level 9.
  const auto stream =
      DecodeBase64("H4sICADxU2UC/3Byb2ZpbGUuanNvbgCrVkoyNFKyMjHUUUoyBTJMDQwMgExDMxMlq5Ki0tRaAHGUuB4hAAAA");
  ASSERT_TRUE(stream);
  EXPECT_EQ(GzipDecompress(*stream), R"({"b12":41,"b52":5000,"b164":true})");
}

TEST(Gzip, RejectsAnythingButOneWholeValidStream) {
  const std::string good = GzipCompress("the player's profile, long enough to have a body");
  std::string badCheck = good;
  // The trailer is four bytes of CRC-32 and four of length, so the sixth byte from the end is the
  // third of the CRC.
  badCheck[badCheck.size() - 6] ^= 0x01;  // inside the CRC-32 of the trailer
  std::string badBody = good;
  // Index 12 lies past the 10-byte header, in the deflate data.
  badBody[12] ^= 0x40;
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"plain text", "not a gzip stream at all"},
      {"header only", good.substr(0, 10)},
      {"cut off", good.substr(0, good.size() - 3)},
      {"damaged check value", badCheck},
      {"damaged body", badBody},
      {"bytes after the end", good + "x"},
  };
  for (const auto& [what, stream] : cases) EXPECT_FALSE(GzipDecompress(stream)) << what;
}

}  // namespace
}  // namespace game
