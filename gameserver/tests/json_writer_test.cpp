// Replies written by appending must be the bytes a JSON library's compact dump gives,
// also for texts with control characters and invalid UTF-8 (operator texts).
#include "json_writer.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace gameserver {
namespace {

using nlohmann::ordered_json;

std::string dumped(const ordered_json& value) { return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace); }

std::string written(std::string_view text) { return JsonWriter().text(text).take(); }

TEST(JsonWriter, EscapesTextsAsTheDumpDoes) {
  const std::string cases[] = {
      "",
      "plain text",
      "quote \" backslash \\ slash /",
      "\b\f\n\r\t",
      std::string("\0\x01\x1f\x7f", 4),
      "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
      "\xff",                      // never a lead byte
      "\x80 lone continuation",
      "\xC0\xAF overlong",
      "\xE0\x80\xAF overlong three",
      "\xED\xA0\x80 surrogate",
      "\xF4\x90\x80\x80 past U+10FFFF",
      "\xE2\x82 cut, then text",
      "\xE2\x82",                  // cut at the end
      "\xF0\x9F\x98",              // cut at the end, three of four
      "\xE2\x82\xE2\x82\xAC",      // cut, then a whole one
      "\xC3\"",                    // cut by a quote that must still be escaped
      "\xF0\x9F\x98\n",
  };
  for (const auto& text : cases) EXPECT_EQ(written(text), dumped(text)) << text;
}

TEST(JsonWriter, EscapesRandomBytesAsTheDumpDoes) {
  std::mt19937 rng(20261228);
  // Bytes mostly from the interesting corners: ASCII, continuation bytes, lead bytes.
  const unsigned char corners[] = {'a', '"', '\\', 0x00, 0x1f, 0x7f, 0x80, 0x9f, 0xa0, 0xbf,
                                   0xc0, 0xc2, 0xdf, 0xe0, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff};
  for (int i = 0; i < 20000; ++i) {
    std::string text(rng() % 12, '\0');
    for (auto& c : text) c = static_cast<char>(rng() % 3 ? corners[rng() % std::size(corners)] : rng());
    ASSERT_EQ(written(text), dumped(text)) << testing::PrintToString(text);
  }
}

TEST(JsonWriter, WritesObjectsArraysAndNumbersAsTheDumpDoes) {
  constexpr auto least = std::numeric_limits<std::int64_t>::min();
  constexpr auto most = std::numeric_limits<std::int64_t>::max();
  JsonWriter out;
  out.beginObject().key("status").number(0).key("data").beginObject();
  out.key("empty").beginArray().endArray();
  out.key("none").beginObject().endObject();
  out.key("arr").beginArray();
  out.beginObject().key("n").number(least).key("m").number(most).key("t").boolean(true).endObject();
  out.beginObject().key("k\"ey").text("v").key("f").boolean(false).endObject();
  out.endArray();
  out.key("nums").beginArray().number(1).number(-2).number(std::uint64_t{18446744073709551615u}).endArray();
  out.endObject().endObject();

  ordered_json data;
  data["empty"] = ordered_json::array();
  data["none"] = ordered_json::object();
  data["arr"] = ordered_json::array({{{"n", least}, {"m", most}, {"t", true}}, {{"k\"ey", "v"}, {"f", false}}});
  data["nums"] = ordered_json::array({1, -2, std::uint64_t{18446744073709551615u}});
  ordered_json reply;
  reply["status"] = 0;
  reply["data"] = data;
  EXPECT_EQ(out.take(), dumped(reply));
}

}  // namespace
}  // namespace gameserver
