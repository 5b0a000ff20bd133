// Request bodies read as the endpoints read them: the cases where a reader of the
// body could disagree with the JSON grammar or with how fields are taken (escapes,
// duplicate keys, number forms and ranges, UTF-8, nesting, what may follow the object).
#include "request_parser.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gameserver {
namespace {

// What a parse must report for one body. The loops below compare both members, so a row that
// expects NotJsonObject also requires the status to stay Ok, the default here; a status other than
// Ok goes with Refused.
struct Outcome {
  ParseError error;
  Status status = Status::Ok;
};
constexpr Outcome kOk{ParseError::None};
// The text breaks the grammar, or is valid JSON of another kind, such as null or an array. This
// verdict comes before the other two: {"cmd":"rm","id":5 without its closing brace is
// NotJsonObject, although the command is unknown as well.
constexpr Outcome kNotObject{ParseError::NotJsonObject};
// A proper JSON object in which a field is missing, of the wrong type, too long or out of range.
// An absent command counts here too, so {} gives BadRequest and not UnknownCommand.
constexpr Outcome kBadRequest{ParseError::Refused, Status::BadRequest};
// The command is text, but not one the endpoint takes. This is settled ahead of the other fields:
// rm with the number 5 as its id gives UnknownCommand, not BadRequest.
constexpr Outcome kUnknown{ParseError::Refused, Status::UnknownCommand};

// Balanced arrays with nothing in them: deep(3) is [[[]]]. The table uses 20000 levels as a value
// to skip and 50000 as a whole body, depths at which a reader that called itself once per level
// could run out of stack.
std::string deep(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

struct ProfileCase {
  const char* name;
  // A std::string and not a const char*, because some bodies hold a NUL and must keep their full
  // length. Such rows append '\0' as a char; written inside a plain literal, it would end the text
  // when the literal is converted.
  std::string body;
  Outcome outcome;
  // Compared by length and bytes, so the row with a NUL in its id builds the expected value with
  // an explicit size of 3. Rows that leave it out check only that the body is accepted or refused.
  std::optional<std::string> id = std::nullopt;  // checked when given
};

// Most rows use gn because an id is all it needs, which leaves one oddity per body to decide the
// outcome. A key such as z is no field of the request, so its value is skipped, yet it is still
// held to the grammar: 01 or a raw control character there makes the whole body NotJsonObject. A
// change that skips unknown values more loosely fails those rows.
TEST(RequestParser, ReadsProfileBodiesByTheJsonGrammar) {
  const ProfileCase cases[] = {
      {"plain", R"({"cmd":"gn","id":"x"})", kOk, "x"},
      {"spaces everywhere", " \t\r\n{ \"cmd\" : \"gn\" ,\n\"id\"\t:\r\"x\" } \n", kOk, "x"},
      {"byte order mark", "\xEF\xBB\xBF{\"cmd\":\"gn\",\"id\":\"x\"}", kOk, "x"},
      {"half a byte order mark", "\xEF\xBB{\"cmd\":\"gn\",\"id\":\"x\"}", kNotObject},
      {"form feed is no space", "{\"cmd\":\"gn\",\f\"id\":\"x\"}", kNotObject},
      {"empty", "", kNotObject},
      {"only spaces", "  ", kNotObject},
      {"null", "null", kNotObject},
      {"array", R"([{"cmd":"gn","id":"x"}])", kNotObject},
      {"text", R"("gn")", kNotObject},
      {"number", "1", kNotObject},
      {"text after the object", R"({"cmd":"gn","id":"x"}x)", kNotObject},
      {"second object", R"({"cmd":"gn","id":"x"}{})", kNotObject},
      // A NUL ends the body where a token may start, so what follows it is not read.
      {"NUL after the object", std::string(R"({"cmd":"gn","id":"x"} )") + '\0' + "x", kOk, "x"},
      {"NUL for a value", std::string(R"({"cmd":"gn","id":)") + '\0' + "\"x\"}", kNotObject},
      {"NUL in text", std::string(R"({"cmd":"gn","id":"x)") + '\0' + "\"}", kNotObject},
      {"only a NUL", std::string(1, '\0'), kNotObject},
      {"unclosed", R"({"cmd":"gn","id":"x")", kNotObject},
      {"trailing comma", R"({"cmd":"gn","id":"x",})", kNotObject},
      {"leading comma", R"({,"cmd":"gn","id":"x"})", kNotObject},
      {"no colon", R"({"cmd" "gn","id":"x"})", kNotObject},
      {"key not text", R"({"cmd":"gn","id":"x",1:2})", kNotObject},
      {"single quotes", R"({'cmd':'gn','id':'x'})", kNotObject},
      {"empty object", "{}", kBadRequest},
      {"empty key", R"({"":1,"cmd":"gn","id":"x"})", kOk, "x"},
      // Keys and values are compared once unescaped.
      {"escaped key", R"({"c\u006dd":"gn","\u0069d":"x"})", kOk, "x"},
      {"escaped command", R"({"cmd":"\u0067n","id":"x"})", kOk},
      {"command with a NUL", R"({"cmd":"gn\u0000","id":"x"})", kUnknown},
      {"command in other case", R"({"cmd":"GN","id":"x"})", kUnknown},
      {"unknown command before a bad field", R"({"cmd":"rm","id":5})", kUnknown},
      {"unknown command before bad JSON", R"({"cmd":"rm","id":5)", kNotObject},
      {"escapes in an id", R"({"cmd":"gn","id":"a\"\\\/\b\f\n\r\tz"})", kOk, "a\"\\/\b\f\n\r\tz"},
      {"NUL in an id", R"({"cmd":"gn","id":"a\u0000b"})", kOk, std::string("a\0b", 3)},
      {"upper-case hex escape", R"({"cmd":"gn","id":"\u00E9"})", kOk, "\xC3\xA9"},
      {"surrogate pair", R"({"cmd":"gn","id":"\ud83d\ude00"})", kOk, "\xF0\x9F\x98\x80"},
      {"lone high surrogate", R"({"cmd":"gn","id":"\ud83d"})", kNotObject},
      {"high surrogate then a letter", R"({"cmd":"gn","id":"\ud83d\u0041"})", kNotObject},
      {"lone low surrogate", R"({"cmd":"gn","id":"\ude00"})", kNotObject},
      {"unknown escape", R"({"cmd":"gn","id":"\x41"})", kNotObject},
      {"short hex escape", R"({"cmd":"gn","id":"\u41"})", kNotObject},
      {"raw tab in text", "{\"cmd\":\"gn\",\"id\":\"a\tb\"}", kNotObject},
      {"raw control in a skipped value", "{\"cmd\":\"gn\",\"id\":\"x\",\"z\":\"\x01\"}", kNotObject},
      {"raw DEL in text", "{\"cmd\":\"gn\",\"id\":\"a\x7f\"}", kOk, "a\x7f"},
      {"two-byte UTF-8", "{\"cmd\":\"gn\",\"id\":\"\xC3\xA9\"}", kOk, "\xC3\xA9"},
      {"four-byte UTF-8", "{\"cmd\":\"gn\",\"id\":\"\xF0\x9F\x98\x80\"}", kOk, "\xF0\x9F\x98\x80"},
      {"invalid UTF-8 byte", "{\"cmd\":\"gn\",\"id\":\"\xff\"}", kNotObject},
      {"lone continuation byte", "{\"cmd\":\"gn\",\"id\":\"\x80\"}", kNotObject},
      {"overlong slash", "{\"cmd\":\"gn\",\"id\":\"\xC0\xAF\"}", kNotObject},
      {"overlong three bytes", "{\"cmd\":\"gn\",\"id\":\"\xE0\x80\xAF\"}", kNotObject},
      {"UTF-8 surrogate", "{\"cmd\":\"gn\",\"id\":\"\xED\xA0\x80\"}", kNotObject},
      {"past U+10FFFF", "{\"cmd\":\"gn\",\"id\":\"\xF4\x90\x80\x80\"}", kNotObject},
      {"cut sequence", "{\"cmd\":\"gn\",\"id\":\"\xE2\x82\"}", kNotObject},
      {"invalid UTF-8 in a skipped key", "{\"\xff\":1,\"cmd\":\"gn\",\"id\":\"x\"}", kNotObject},
      {"invalid UTF-8 outside text", "{\"cmd\":\"gn\",\"id\":\"x\",\"z\":\xC3\xA9}", kNotObject},
      // The last of repeated keys counts, whatever the earlier ones held.
      {"repeated id, text last", R"({"cmd":"gn","id":5,"id":"x"})", kOk, "x"},
      {"repeated id, number last", R"({"cmd":"gn","id":"x","id":5})", kBadRequest},
      {"repeated command", R"({"cmd":"rm","cmd":"gn","id":"x"})", kOk},
      {"repeated command, unknown last", R"({"cmd":"gn","cmd":"rm","id":"x"})", kUnknown},
      // Only the top level's keys are fields.
      {"fields inside a nested object", R"({"cmd":"gn","z":{"id":"inner"},"id":"x"})", kOk, "x"},
      {"id only nested", R"({"cmd":"gn","z":{"id":"inner"}})", kBadRequest},
      {"command only nested", R"({"z":{"cmd":"gn"},"id":"x"})", kBadRequest},
      {"nested arrays and objects skipped",
       R"({"z":[1,{"a":[true,false,null,"s",-1.5e3]},[]],"cmd":"gn","y":{},"id":"x"})", kOk, "x"},
      {"deep nesting skipped", "{\"cmd\":\"gn\",\"id\":\"x\",\"z\":" + deep(20000) + "}", kOk, "x"},
      {"deep nesting unbalanced", "{\"cmd\":\"gn\",\"id\":\"x\",\"z\":" + std::string(100, '[') + "}", kNotObject},
      {"mismatched brackets", R"({"cmd":"gn","id":"x","z":[}]})", kNotObject},
      {"colon in an array", R"({"cmd":"gn","id":"x","z":[1:2]})", kNotObject},
      {"comma after an array", R"({"cmd":"gn","id":"x","z":[1,]})", kNotObject},
      {"deep array body", deep(50000), kNotObject},
      {"id an object", R"({"cmd":"gn","id":{}})", kBadRequest},
      {"id an array", R"({"cmd":"gn","id":["x"]})", kBadRequest},
      {"id null", R"({"cmd":"gn","id":null})", kBadRequest},
      {"id true", R"({"cmd":"gn","id":true})", kBadRequest},
      {"id missing", R"({"cmd":"gn"})", kBadRequest},
      {"id of the longest size", R"({"cmd":"gn","id":")" + std::string(kMaxIdBytes, 'x') + "\"}", kOk},
      {"id past the longest size", R"({"cmd":"gn","id":")" + std::string(kMaxIdBytes + 1, 'x') + "\"}",
       kBadRequest},
      {"escaped id counted once unescaped", R"({"cmd":"gn","id":")" + [] {
         std::string escaped;
         // Each escape is six bytes in the body but two bytes of UTF-8 once read. With a limit of
         // 100, this would add 50 escapes: 300 bytes as sent, 100 as an id, which is accepted.
         // Measuring the id before unescaping would refuse it. The doubled backslash is needed
         // because this literal is not raw.
         for (std::size_t i = 0; i < kMaxIdBytes / 2; ++i) escaped += "\\u00e9";
         return escaped;
       }() + "\"}",
       kOk},
      {"lg id of the longest size", R"({"cmd":"lg","id":")" + std::string(kMaxIdBytes + 1, '1') + "\"}",
       kBadRequest},
      {"gn with a token, a renewal", R"({"cmd":"gn","id":"x","tk":"t"})", kOk},
      {"gn token not text", R"({"cmd":"gn","id":"x","tk":5})", kBadRequest},
      {"lg without token", R"({"cmd":"lg","id":"1"})", kOk},
      {"lg token null", R"({"cmd":"lg","id":"1","tk":null})", kBadRequest},
      {"lg takes no data", R"({"cmd":"lg","id":"1","tk":"t","d":5,"vrs":"x"})", kOk},
      {"sg without data", R"({"cmd":"sg","id":"1","tk":"t","vrs":1})", kBadRequest},
      {"sg without platform or app version", R"({"cmd":"sg","id":"1","tk":"t","d":"","vrs":1})", kOk},
      {"sg platform null", R"({"cmd":"sg","id":"1","tk":"t","d":"","vrs":1,"pl":null})", kBadRequest},
      // Literals and numbers by the grammar, also where skipped.
      {"short literal", R"({"cmd":"gn","id":"x","z":tru})", kNotObject},
      {"literal in capitals", R"({"cmd":"gn","id":"x","z":True})", kNotObject},
      {"literal run on", R"({"cmd":"gn","id":"x","z":nulls})", kNotObject},
      {"leading zero", R"({"cmd":"gn","id":"x","z":01})", kNotObject},
      {"negative leading zero", R"({"cmd":"gn","id":"x","z":-01})", kNotObject},
      {"plus sign", R"({"cmd":"gn","id":"x","z":+1})", kNotObject},
      {"lone minus", R"({"cmd":"gn","id":"x","z":-})", kNotObject},
      {"no digit after the point", R"({"cmd":"gn","id":"x","z":1.})", kNotObject},
      {"no digit before the point", R"({"cmd":"gn","id":"x","z":.5})", kNotObject},
      {"no exponent digits", R"({"cmd":"gn","id":"x","z":1e})", kNotObject},
      {"no exponent digits after the sign", R"({"cmd":"gn","id":"x","z":1e+})", kNotObject},
      {"hex number", R"({"cmd":"gn","id":"x","z":0x1})", kNotObject},
      {"number forms", R"({"cmd":"gn","id":"x","a":0,"b":-0,"c":0.5e-3,"d":1E+2,"e":-12.5E2})", kOk},
      {"number overflowing a double", R"({"cmd":"gn","id":"x","z":1e400})", kNotObject},
      {"negative number overflowing a double", R"({"cmd":"gn","id":"x","z":-1e400})", kNotObject},
      {"integer overflowing a double", R"({"cmd":"gn","id":"x","z":1)" + std::string(400, '0') + "}", kNotObject},
      {"number underflowing a double", R"({"cmd":"gn","id":"x","z":1e-400})", kOk},
      {"integer past 64 bits", R"({"cmd":"gn","id":"x","z":)" + std::string(30, '9') + "}", kOk},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the name says
  // which row failed.
  for (const auto& c : cases) {
    const auto parsed = parse_profile_request(c.body);
    EXPECT_EQ(parsed.error, c.outcome.error) << c.name;
    EXPECT_EQ(parsed.status, c.outcome.status) << c.name;
    // An id is compared only for an accepted body, so a row that is wrongly refused reports its
    // error and status without a further mismatch on the id.
    if (c.id && parsed.error == ParseError::None) {
      EXPECT_EQ(parsed.request.id, *c.id) << c.name;
    }
  }
}

// Integer fields must be written as plain integers and fit their type: 9.0 and 9e0 are refused
// although their value is whole, while -0 is accepted as 0. An unsuitable number here is still
// good JSON, so the outcome is BadRequest and not NotJsonObject. The first table covers the 64-bit
// version, the second the 32-bit platform.
TEST(RequestParser, TakesOnlyIntegersInTheirFieldsRange) {
  const struct {
    // Placed in the body without added quotes, so a row can supply any JSON value: "\"9\"" arrives
    // as text and [9] as an array.
    const char* vrs;  // as written in the body
    Outcome outcome;
    // Left at 0 in refused rows, where it is not compared. The lowest value is spelled
    // -9223372036854775807 - 1 because C++ applies the minus after reading the digits, and
    // 9223372036854775808 alone does not fit a signed 64-bit integer. Among the refused rows,
    // 18446744073709551616 is 2 to the 64th, which would come out as 0 if the reader let it wrap.
    std::int64_t version = 0;
  } cases[] = {
      {"9", kOk, 9},
      {"0", kOk, 0},
      {"-0", kOk, 0},
      {"-9", kOk, -9},
      {"9223372036854775807", kOk, 9223372036854775807},
      {"-9223372036854775808", kOk, -9223372036854775807 - 1},
      {"9223372036854775808", kBadRequest},
      {"-9223372036854775809", kBadRequest},
      {"18446744073709551615", kBadRequest},
      {"18446744073709551616", kBadRequest},
      {"9.0", kBadRequest},
      {"9e0", kBadRequest},
      {"-0.0", kBadRequest},
      {"\"9\"", kBadRequest},
      {"true", kBadRequest},
      {"null", kBadRequest},
      {"[9]", kBadRequest},
  };
  for (const auto& c : cases) {
    const auto parsed =
        parse_profile_request(std::string(R"({"cmd":"sg","id":"1","tk":"t","d":"","vrs":)") + c.vrs + "}");
    EXPECT_EQ(parsed.error, c.outcome.error) << c.vrs;
    EXPECT_EQ(parsed.status, c.outcome.status) << c.vrs;
    if (parsed.error == ParseError::None) {
      EXPECT_EQ(parsed.request.version, c.version) << c.vrs;
    }
  }

  // The same edges for a 32-bit field. These numbers all fit 64 bits, so reading them wide and
  // then narrowing without a range check would accept them: 4294967296 would become 0 and
  // 2147483648 would become -2147483648.
  const struct {
    const char* pl;
    Outcome outcome;
    std::int32_t platform = 0;
  } narrow[] = {
      {"2147483647", kOk, 2147483647},
      {"-2147483648", kOk, -2147483647 - 1},
      {"2147483648", kBadRequest},
      {"-2147483649", kBadRequest},
      {"4294967296", kBadRequest},
  };
  // The other fields of the save stay valid, so platform alone decides the outcome. The app
  // version is fixed at 3, a value no row uses for platform, so taking one field for the other
  // shows up.
  for (const auto& c : narrow) {
    const auto parsed =
        parse_profile_request(std::string(R"({"cmd":"sg","id":"1","tk":"t","d":"","vrs":1,"aV":3,"pl":)") + c.pl + "}");
    EXPECT_EQ(parsed.error, c.outcome.error) << c.pl;
    EXPECT_EQ(parsed.status, c.outcome.status) << c.pl;
    if (parsed.error == ParseError::None) {
      EXPECT_EQ(parsed.request.platform, c.platform) << c.pl;
      EXPECT_EQ(parsed.request.appVersion, 3) << c.pl;
    }
  }
}

// The three numbers differ from one another, as do the three texts, so a value stored in the wrong
// member fails at least one check. The keys come in an order of their own, with the token last,
// since fields are found by name and not by position.
TEST(RequestParser, ReadsEveryFieldOfASave) {
  const auto parsed = parse_profile_request(R"({"cmd":"sg","id":"12","d":"H4s\/","pl":1,"aV":9,"vrs":4,"tk":"ab"})");
  // ASSERT ends the test here if the body was refused, since the checks below are about an
  // accepted request.
  ASSERT_EQ(parsed.error, ParseError::None);
  // The result carries the command twice: as the text sent, and as the enum value inside the
  // request.
  EXPECT_EQ(parsed.command, "sg");
  EXPECT_EQ(parsed.request.command, ProfileCommand::Save);
  EXPECT_EQ(parsed.request.id, "12");
  EXPECT_EQ(parsed.request.token, "ab");
  // The body writes the slash as \/, a valid JSON escape, so the data must come back one byte
  // shorter than it was sent.
  EXPECT_EQ(parsed.request.data, "H4s/");
  EXPECT_EQ(parsed.request.version, 4);
  EXPECT_EQ(parsed.request.platform, 1);
  EXPECT_EQ(parsed.request.appVersion, 9);
}

// Inbox bodies name their command under "command"; with "cmd" in its place the command counts as
// absent, giving BadRequest, while lg under the right key is unknown. Which fields are checked
// depends on the command: countNewInbox ignores a numeric _id and glb, but readInbox refuses
// either one. A token may be left out.
TEST(RequestParser, ReadsInboxBodies) {
  const struct {
    const char* name;
    // A plain pointer is enough, as no body here holds a NUL. It also means that rows are
    // literals, so the key past the longest size is written out digit by digit.
    const char* body;
    Outcome outcome;
  } cases[] = {
      {"count", R"({"command":"countNewInbox","pjId":7,"id":"1","tk":"t"})", kOk},
      {"count takes no message", R"({"command":"countNewInbox","pjId":7,"id":"1","_id":5,"glb":1})", kOk},
      {"project id as text", R"({"command":"countNewInbox","pjId":"7","id":"1"})", kBadRequest},
      {"project id fractional", R"({"command":"countNewInbox","pjId":7.0,"id":"1"})", kBadRequest},
      {"project id past 64 bits", R"({"command":"countNewInbox","pjId":9223372036854775808,"id":"1"})", kBadRequest},
      {"no project id", R"({"command":"countNewInbox","id":"1"})", kBadRequest},
      {"profile command", R"({"command":"lg","pjId":7,"id":"1"})", kUnknown},
      {"profile command key", R"({"cmd":"countNewInbox","pjId":7,"id":"1"})", kBadRequest},
      {"claim", R"({"command":"claimInbox","pjId":7,"id":"1","tk":"t","_id":"5","glb":true})", kOk},
      {"glb a number", R"({"command":"claimInbox","pjId":7,"id":"1","_id":"5","glb":1})", kBadRequest},
      {"glb null", R"({"command":"readInbox","pjId":7,"id":"1","_id":"5","glb":null})", kBadRequest},
      {"no glb", R"({"command":"deleteInbox","pjId":7,"id":"1","_id":"5"})", kBadRequest},
      {"key a number", R"({"command":"readInbox","pjId":7,"id":"1","_id":5,"glb":false})", kBadRequest},
      {"repeated glb", R"({"command":"readInbox","pjId":7,"id":"1","_id":"5","glb":"x","glb":false})", kOk},
      {"key past the longest size",
       R"({"command":"readInbox","pjId":7,"id":"1","glb":false,"_id":"123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"})",
       kBadRequest},
  };
  for (const auto& c : cases) {
    const auto parsed = parse_inbox_request(c.body);
    EXPECT_EQ(parsed.error, c.outcome.error) << c.name;
    EXPECT_EQ(parsed.status, c.outcome.status) << c.name;
  }
  // The table checks only outcomes, so this one body checks the values read. Its project id is
  // negative to show that the sign is kept and that a value below zero is not refused.
  const auto claim = parse_inbox_request(R"({"command":"claimInbox","pjId":-7,"id":"1","tk":"t","_id":"5","glb":true})");
  ASSERT_EQ(claim.error, ParseError::None);
  EXPECT_EQ(claim.command, "claimInbox");
  EXPECT_EQ(claim.request.command, InboxCommand::Claim);
  EXPECT_EQ(claim.request.projectId, -7);
  EXPECT_EQ(claim.request.id, "1");
  EXPECT_EQ(claim.request.token, "t");
  EXPECT_EQ(claim.request.messageKey, "5");
  EXPECT_TRUE(claim.request.global);
}

}  // namespace
}  // namespace gameserver
