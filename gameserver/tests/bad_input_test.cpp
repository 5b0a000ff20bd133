// Input the game never sends: every case gets an error answer, the server keeps
// serving, and nothing stored changes.
#include "test_backups.hpp"
#include "test_server.hpp"

namespace gameserver {
namespace {

// One player with a stored backup and one unread gift, so the snapshots taken around each test
// have something to lose. Both tests send raw bodies, since the usual helpers could not produce
// most of these faults.
class BadInput : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    if (IsSkipped()) return;
    player = gn("device-a");
    // Stored as version 2, so the version 9 in the templates below would be accepted if the faulty
    // field were overlooked.
    ASSERT_EQ(sg(player, backup, 2)["stt"], "0");
    gift = message(std::stoll(player.id), {{7, 100}}, 1000);
  }
  // Covers the three things a bad request might alter: the backup, the inbox with its flags, and
  // the unread count.
  json snapshot() { return {lg(player), inbox("fetchRecvInbox", player), inbox("countNewInbox", player)}; }

  // Substitutes the player's id, token and message key into a body template.
  std::string fill(std::string text) {
    auto replace = [&text](const std::string& from, const std::string& to) {
      // The search goes on behind the text just put in, so a value that happened to contain a
      // placeholder would not be expanded again and the loop ends.
      for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    };
    replace("$ID", player.id);
    replace("$TK", player.token);
    // Put in as bare digits. The template decides the JSON type: "$MSG" in quotes is the text the
    // server wants, without quotes it is the number that one case expects to be refused.
    replace("$MSG", key(gift));
    return text;
  }

  const std::string backup = make_backup(R"({"b12":7})");
  Player player;
  MessageKey gift = 0;
};

// A request refused by its HTTP status alone, before any command is run. The body is a std::string
// because some are assembled at run time, such as the 200 KiB one.
struct TransportCase {
  const char* name;
  const char* path;
  std::string body;
  const char* contentType;
  int httpStatus;
};

TEST_P(BadInput, TransportFaultsAreAnsweredWith4xx) {
  // The content type cases carry bodies that are well-formed JSON, so only the header can be the
  // reason for 415. The oversized body is valid JSON too and is refused for its length.
  const TransportCase cases[] = {
      {"malformed JSON", kProfilePath, R"({"cmd":"lg","id":)", "application/json", 400},
      {"malformed JSON", kInboxPath, R"({"command":"countNewInbox",})", "application/json", 400},
      {"empty body", kProfilePath, "", "application/json", 400},
      {"array body", kProfilePath, R"(["lg"])", "application/json", 400},
      {"text body", kInboxPath, R"("countNewInbox")", "application/json", 400},
      {"invalid UTF-8", kProfilePath, "{\"cmd\":\"gn\",\"id\":\"\xff\xfe\"}", "application/json", 400},
      {"deep nesting", kProfilePath, std::string(50000, '[') + std::string(50000, ']'), "application/json", 400},
      {"wrong content type", kProfilePath, R"({"cmd":"gn","id":"x"})", "text/plain", 415},
      {"form content type", kInboxPath, R"({"command":"countNewInbox"})", "application/x-www-form-urlencoded", 415},
      {"oversized body", kProfilePath, R"({"cmd":"gn","id":")" + std::string(200 * 1024, 'x') + "\"}",
       "application/json", 413},
      {"unknown path", "/drovan/other", R"({"cmd":"gn","id":"x"})", "application/json", 404},
  };
  const json before = snapshot();
  for (const auto& c : cases) {
    auto result = server_->post(c.path, c.body, c.contentType);
    // Without an answer there is no status to read, so the test stops here. This is also how a
    // server that an earlier case had brought down would show.
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.httpStatus) << c.name;
  }
  EXPECT_EQ(snapshot(), before);
}

// A well-formed request whose command is refused. `body` is a template for fill, and `status` is
// the number of the expected Status code, written the same way for both endpoints.
struct RefusedCase {
  const char* name;
  const char* path;
  const char* body;
  int status;
};

TEST_P(BadInput, InvalidCommandsAreRefusedWithAStatus) {
  // Each body is meant to be wrong in one respect, so the code can be traced to it. Numbers sit
  // just past their range: 18446744073709551615 is the largest unsigned 64-bit value, too big for
  // a signed version, and 4294967296 is 2 to the power of 32. A wrong type gives 1, while text
  // that is no acceptable backup gives 8.
  const RefusedCase cases[] = {
      {"unknown command", kProfilePath, R"({"cmd":"rm","id":"$ID","tk":"$TK"})", 9},
      {"unknown inbox command", kInboxPath, R"({"command":"dropInbox","pjId":7,"id":"$ID","tk":"$TK"})", 9},
      {"command of the other endpoint", kInboxPath, R"({"command":"lg","pjId":7,"id":"$ID","tk":"$TK"})", 9},
      {"no command", kProfilePath, R"({"id":"$ID","tk":"$TK"})", 1},
      {"command not text", kProfilePath, R"({"cmd":1,"id":"$ID"})", 1},
      {"gn id a number", kProfilePath, R"({"cmd":"gn","id":5})", 1},
      {"gn id empty", kProfilePath, R"({"cmd":"gn","id":""})", 1},
      {"lg id a number", kProfilePath, R"({"cmd":"lg","id":$ID,"tk":"$TK"})", 1},
      {"token a number", kProfilePath, R"({"cmd":"lg","id":"$ID","tk":5})", 1},
      {"sg version as text", kProfilePath, R"({"cmd":"sg","id":"$ID","tk":"$TK","d":"$BK","vrs":"9"})", 1},
      {"sg version fractional", kProfilePath, R"({"cmd":"sg","id":"$ID","tk":"$TK","d":"$BK","vrs":9.5})", 1},
      {"sg version past 64 bits", kProfilePath,
       R"({"cmd":"sg","id":"$ID","tk":"$TK","d":"$BK","vrs":18446744073709551615})", 1},
      {"sg without version", kProfilePath, R"({"cmd":"sg","id":"$ID","tk":"$TK","d":"$BK"})", 1},
      {"sg data a number", kProfilePath, R"({"cmd":"sg","id":"$ID","tk":"$TK","d":1,"vrs":9})", 1},
      {"sg platform a bool", kProfilePath, R"({"cmd":"sg","id":"$ID","tk":"$TK","d":"$BK","vrs":9,"pl":true})", 1},
      {"sg app version past 32 bits", kProfilePath,
       R"({"cmd":"sg","id":"$ID","tk":"$TK","d":"$BK","vrs":9,"aV":4294967296})", 1},
      {"sg data not Base64", kProfilePath, R"({"cmd":"sg","id":"$ID","tk":"$TK","d":"not base64!","vrs":9})", 8},
      {"sg data plain JSON", kProfilePath, R"({"cmd":"sg","id":"$ID","tk":"$TK","d":"{\"b12\":1}","vrs":9})", 8},
      {"sg data Base64 of no gzip", kProfilePath, R"({"cmd":"sg","id":"$ID","tk":"$TK","d":"aGVsbG8=","vrs":9})", 8},
      {"sg gzip bomb", kProfilePath, R"({"cmd":"sg","id":"$ID","tk":"$TK","d":"$BOMB","vrs":9})", 8},
      {"sg backup over its cap", kProfilePath, R"({"cmd":"sg","id":"$ID","tk":"$TK","d":"$HUGE","vrs":9})", 8},
      {"project id as text", kInboxPath, R"({"command":"countNewInbox","pjId":"7","id":"$ID","tk":"$TK"})", 1},
      {"no project id", kInboxPath, R"({"command":"countNewInbox","id":"$ID","tk":"$TK"})", 1},
      {"message key a number", kInboxPath,
       R"({"command":"claimInbox","pjId":7,"id":"$ID","tk":"$TK","_id":$MSG,"glb":false})", 1},
      {"glb as text", kInboxPath,
       R"({"command":"claimInbox","pjId":7,"id":"$ID","tk":"$TK","_id":"$MSG","glb":"false"})", 1},
      {"claim without glb", kInboxPath, R"({"command":"claimInbox","pjId":7,"id":"$ID","tk":"$TK","_id":"$MSG"})", 1},
      {"deep value", kProfilePath, R"({"cmd":"lg","id":[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]],"tk":"$TK"})", 1},
  };
  const std::string bomb = base64(gzip(std::string(16 * 1024 * 1024, '0')));
  // Large enough to break the backup's own cap, yet small enough for the request to pass the limit
  // on the whole body; otherwise the answer would be HTTP 413 and not a status of 8.
  const std::string huge = make_backup(random_text(80 * 1024));
  const json before = snapshot();
  for (const auto& c : cases) {
    std::string body = fill(c.body);
    // The backup texts are put in here and not by fill, because two of them are large and local to
    // this test. A template holds at most one of them, so a single replacement is enough.
    for (auto [from, to] : {std::pair<std::string, std::string>{"$BK", backup}, {"$BOMB", bomb}, {"$HUGE", huge}})
      if (auto at = body.find(from); at != std::string::npos) body.replace(at, from.size(), to);
    auto result = server_->post(c.path, body);
    ASSERT_TRUE(result) << c.name;
    // A refused command is still a successful HTTP exchange; the refusal is in the body only.
    EXPECT_EQ(result->status, 200) << c.name;
    const json reply = json::parse(result->body, nullptr, false);
    const bool profile = std::string(c.path) == kProfilePath;
    // The comparison includes the JSON type: code 9 must be the text "9" in `stt` but the number 9
    // in `status`.
    EXPECT_EQ(profile ? reply["stt"] : reply["status"], profile ? json(std::to_string(c.status)) : json(c.status))
        << c.name << ": " << result->body;
  }
  // Compared once after all cases, so a difference means that one of them wrote something although
  // its reply was a refusal.
  EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Backends, BadInput, ::testing::ValuesIn(kBackends), backend_name);

}  // namespace
}  // namespace gameserver
