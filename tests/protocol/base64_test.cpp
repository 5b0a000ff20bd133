#include <gtest/gtest.h>

#include "protocol/base64.h"

namespace protocol {
namespace {

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},           {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(EncodeBase64(bytes), text);
    EXPECT_EQ(DecodeBase64(text), std::string(bytes)) << text;
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(255 - i));
  EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
}

TEST(Base64, RejectsTextThatIsNotBase64) {
  const std::string_view cases[] = {
      "Zg=",        // length not a multiple of four
      "TWF",        // no padding at all
      "Zm9v!A==",   // outside the alphabet
      "Zm9v\nYg==", // line break
      "Z===",       // too much padding
      "=Zg=",       // padding first
      "Zg==Zm8=",   // padding before the end
      "Zm9vYg=a",   // a character after padding
      "Zm9-",       // the URL-safe alphabet
      "Zh==",       // stray bits under the padding: "Zg==" is the one spelling of "f"
      "Zm9=",       // likewise for two bytes: "Zm8="
  };
  for (std::string_view text : cases) EXPECT_FALSE(DecodeBase64(text)) << text;
}

}  // namespace
}  // namespace protocol
