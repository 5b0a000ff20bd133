// Every command but "gn" needs the token of the profile it names: a numeric id alone,
// another player's token or a message of someone else gets nothing and changes nothing.
#include <functional>

#include "test_backups.hpp"
#include "test_server.hpp"

namespace gameserver {
namespace {

// Two players, a backup stored for Alice, and three messages with a reward: one for each player
// and a global one. An attempt that got through would therefore have something to return, claim or
// delete.
class Access : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the set-up
    // would carry on for a test already skipped.
    if (IsSkipped()) return;
    alice = gn("alice-device");
    bob = gn("bob-device");
    // Stored as version 3, below the 100 that profile_body sends, so a forged write cannot be
    // turned down merely for being stale.
    ASSERT_EQ(sg(alice, aliceBackup, 3)["stt"], "0");
    aliceGift = message(std::stoll(alice.id), {{7, 100}}, 1000);
    bobGift = message(std::stoll(bob.id), {{7, 100}}, 1000);
    event = message(std::nullopt, {{7, 100}}, 1000);
  }

  // Everything a refused request might have touched.
  json snapshot() {
    // Read with each player's own valid token, so the replies show stored state and not refusals.
    // The unread counts also reveal a message that was marked as read without being claimed or
    // deleted.
    return {lg(alice), lg(bob), inbox("fetchRecvInbox", alice), inbox("fetchRecvInbox", bob),
            inbox("fetchGlbInbox", alice), inbox("countNewInbox", alice), inbox("countNewInbox", bob)};
  }

  const std::string aliceBackup = make_backup(R"({"b12":30})");
  Player alice, bob;
  MessageKey aliceGift = 0, bobGift = 0, event = 0;
};

// One request that must be refused. The body is a function because the table is built before any
// test runs, while ids, tokens and message keys exist only after SetUp; the message keys arrive as
// text, the form the inbox expects.
struct Attempt {
  const char* name;
  const char* path;
  std::function<json(const Player& alice, const Player& bob, const std::string& aliceGift,
                     const std::string& bobGift, const std::string& event)>
      body;
};

// Without a `tk` the field is left out altogether, which is a different case from an empty string
// sent as the token. For "sg" the other fields are filled with a well-formed backup and a high
// version, so that the token is the one thing wrong with the request.
json profile_body(const char* cmd, const std::string& id, std::optional<std::string> tk) {
  json body = {{"cmd", cmd}, {"id", id}};
  if (std::string(cmd) == "sg") {
    body["d"] = make_backup(R"({"b12":99})");
    body["vrs"] = 100;
    body["pl"] = 0;
    body["aV"] = 9;
  }
  if (tk) body["tk"] = *tk;
  return body;
}

// An empty `messageKey` leaves out both `_id` and `glb`, as the count and fetch commands take
// neither. With a key, `glb` is sent even when false, since a claim without it is refused as
// malformed and would never reach the access check.
json inbox_body(const char* command, const std::string& id, std::optional<std::string> tk,
                const std::string& messageKey = "", bool glb = false) {
  json body = {{"command", command}, {"pjId", 7}, {"id", id}};
  if (tk) body["tk"] = *tk;
  if (!messageKey.empty()) {
    body["_id"] = messageKey;
    body["glb"] = glb;
  }
  return body;
}

// As long as a real token and made of hex digits, so it has to fail on its value and not on its
// shape.
const std::string wrongToken(64, 'a');

// Alice is the target; Bob is the other player.
const Attempt attempts[] = {
    {"lg without token", kProfilePath, [](auto& a, auto&, auto&, auto&, auto&) { return profile_body("lg", a.id, {}); }},
    {"lg with bob's token", kProfilePath,
     [](auto& a, auto& b, auto&, auto&, auto&) { return profile_body("lg", a.id, b.token); }},
    {"lg with a wrong token", kProfilePath,
     [](auto& a, auto&, auto&, auto&, auto&) { return profile_body("lg", a.id, wrongToken); }},
    {"lg with an empty token", kProfilePath,
     [](auto& a, auto&, auto&, auto&, auto&) { return profile_body("lg", a.id, ""); }},
    {"lg with the token as id", kProfilePath,
     [](auto& a, auto&, auto&, auto&, auto&) { return profile_body("lg", a.token, a.token); }},
    {"sg without token", kProfilePath, [](auto& a, auto&, auto&, auto&, auto&) { return profile_body("sg", a.id, {}); }},
    {"sg with bob's token", kProfilePath,
     [](auto& a, auto& b, auto&, auto&, auto&) { return profile_body("sg", a.id, b.token); }},
    {"sg with a wrong token", kProfilePath,
     [](auto& a, auto&, auto&, auto&, auto&) { return profile_body("sg", a.id, wrongToken); }},
    {"count without token", kInboxPath,
     [](auto& a, auto&, auto&, auto&, auto&) { return inbox_body("countNewInbox", a.id, {}); }},
    {"fetch personal with bob's token", kInboxPath,
     [](auto& a, auto& b, auto&, auto&, auto&) { return inbox_body("fetchRecvInbox", a.id, b.token); }},
    {"fetch global with a wrong token", kInboxPath,
     [](auto& a, auto&, auto&, auto&, auto&) { return inbox_body("fetchGlbInbox", a.id, wrongToken); }},
    {"read without token", kInboxPath,
     [](auto& a, auto&, auto& g, auto&, auto&) { return inbox_body("readInbox", a.id, {}, g); }},
    {"claim with bob's token", kInboxPath,
     [](auto& a, auto& b, auto& g, auto&, auto&) { return inbox_body("claimInbox", a.id, b.token, g); }},
    {"delete with a wrong token", kInboxPath,
     [](auto& a, auto&, auto& g, auto&, auto&) { return inbox_body("deleteInbox", a.id, wrongToken, g); }},
    {"claim global with bob's token", kInboxPath,
     [](auto& a, auto& b, auto&, auto&, auto& e) { return inbox_body("claimInbox", a.id, b.token, e, true); }},
    // Alice's own valid token, but a message that is not hers.
    {"read bob's message", kInboxPath,
     [](auto& a, auto&, auto&, auto& bg, auto&) { return inbox_body("readInbox", a.id, a.token, bg); }},
    {"claim bob's message", kInboxPath,
     [](auto& a, auto&, auto&, auto& bg, auto&) { return inbox_body("claimInbox", a.id, a.token, bg); }},
    {"delete bob's message", kInboxPath,
     [](auto& a, auto&, auto&, auto& bg, auto&) { return inbox_body("deleteInbox", a.id, a.token, bg); }},
    {"claim a message that does not exist", kInboxPath,
     [](auto& a, auto&, auto&, auto&, auto&) { return inbox_body("claimInbox", a.id, a.token, "999999"); }},
    {"claim with a key that is not a number", kInboxPath,
     [](auto& a, auto&, auto& g, auto&, auto&) { return inbox_body("claimInbox", a.id, a.token, g + " OR 1=1"); }},
    {"claim own personal message as global", kInboxPath,
     [](auto& a, auto&, auto& g, auto&, auto&) { return inbox_body("claimInbox", a.id, a.token, g, true); }},
    {"claim a global message as personal", kInboxPath,
     [](auto& a, auto&, auto&, auto&, auto& e) { return inbox_body("claimInbox", a.id, a.token, e, false); }},
};

// Sends the attempts one after another against the same state and compares that state once at the
// end. A difference there shows that some attempt got through, but not which one; the checks
// inside the loop name theirs.
TEST_P(Access, RefusedRequestsChangeNothing) {
  const json before = snapshot();
  for (const auto& attempt : attempts) {
    const json body = attempt.body(alice, bob, key(aliceGift), key(bobGift), key(event));
    const json reply = server_->call(attempt.path, body);
    // The profile endpoint answers with `stt` as text and the inbox endpoint with `status` as a
    // number. JSON text "0" and number 0 are not equal, hence the two comparisons below.
    const json status = reply.contains("stt") ? reply["stt"] : reply["status"];
    EXPECT_TRUE(status != "0" && status != 0) << attempt.name << ": " << reply.dump();
    EXPECT_FALSE(reply.contains("d") || reply.contains("data")) << attempt.name << " leaked " << reply.dump();
  }
  EXPECT_EQ(snapshot(), before);
  // Checked against the original text as well, because two snapshots would also be equal if both
  // had failed to load the backup.
  EXPECT_EQ(lg(alice)["d"]["d"], aliceBackup);
}

INSTANTIATE_TEST_SUITE_P(Backends, Access, ::testing::ValuesIn(kBackends), backend_name);

}  // namespace
}  // namespace gameserver
