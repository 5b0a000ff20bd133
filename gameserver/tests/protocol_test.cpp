// The game's view of the server: real HTTP on loopback, against each backend.
#include <limits>

#include "protocol/backup_version.h"
#include "protocol/inbox_reply.h"
#include "test_backups.hpp"
#include "test_server.hpp"

namespace gameserver {
namespace {

// Player carries the id as decimal text, while storage calls take a number; std::stoll throws if
// the text does not start with one.
ProfileNumber number(const Player& p) { return std::stoll(p.id); }

// Keeps the order of the reply, so comparing the result with a vector checks sorting as well as
// content.
std::vector<std::string> keys_of(const json& fetch) {
  std::vector<std::string> keys;
  for (const auto& m : fetch["data"]["arr"]) keys.push_back(m["_id"].get<std::string>());
  return keys;
}

// The pointer refers into `fetch`. A call on a temporary reply may use it within the same full
// expression, but must not store it. Callers here dereference without a null check, so the message
// has to be in the reply.
const json* find_message(const json& fetch, const std::string& key) {
  for (const auto& m : fetch["data"]["arr"])
    if (m["_id"] == key) return &m;
  return nullptr;
}

using Profiles = ServerTest;

TEST_P(Profiles, GnIsStablePerIdAndReturnsAFreshToken) {
  const Player first = gn("device-a");
  const Player again = gn("device-a");
  const Player other = gn("device-b");
  EXPECT_EQ(first.id, again.id);
  EXPECT_NE(first.id, other.id);
  EXPECT_EQ(first.id.size(), 12u);
  EXPECT_EQ(first.id.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_GE(first.token.size(), 32u);
  EXPECT_NE(first.token, again.token);
}

TEST_P(Profiles, LoadBeforeAnySaveAnswersWithoutData) {
  const json reply = lg(gn("device-a"));
  // The profile commands answer "stt" as a string, whereas the inbox commands answer "status" as
  // an integer.
  EXPECT_EQ(reply["stt"], "0");
  EXPECT_FALSE(reply.contains("d"));
}

TEST_P(Profiles, SaveThenLoadReturnsTheSameTextAndVersion) {
  const Player p = gn("device-a");
  const std::string backup = make_backup(R"({"b12":41,"b144":0,"b164":false})");
  EXPECT_EQ(sg(p, backup, 7)["stt"], "0");
  const json reply = lg(p);
  EXPECT_EQ(reply["stt"], "0");
  // The outer "d" is the reply's data object and the inner one is the backup text, compared whole.
  EXPECT_EQ(reply["d"]["d"], backup);
  EXPECT_EQ(reply["d"]["vrs"], 7);
}

TEST_P(Profiles, AStaleSaveIsRefusedAndTheNewerBackupStays) {
  const Player p = gn("device-a");
  const std::string newer = make_backup(R"({"b12":12})");
  ASSERT_EQ(sg(p, newer, 5)["stt"], "0");
  EXPECT_NE(sg(p, make_backup(R"({"b12":3})"), 4)["stt"], "0");
  json reply = lg(p);
  EXPECT_EQ(reply["d"]["d"], newer);
  EXPECT_EQ(reply["d"]["vrs"], 5);

  // An equal version is the game's next push after a restore: it must be taken.
  const std::string same = make_backup(R"({"b12":13})");
  EXPECT_EQ(sg(p, same, 5)["stt"], "0");
  EXPECT_EQ(lg(p)["d"]["d"], same);
}

TEST_P(Profiles, AVersionWithNoRoomAboveItIsRefused) {
  const Player p = gn("device-a");
  const std::string kept = make_backup(R"({"b12":12})");
  ASSERT_EQ(sg(p, kept, 5)["stt"], "0");
  // The second value is the first one past the bound, so together with the accepted
  // kMaxBackupVersion below it pins the limit exactly.
  for (const std::int64_t version : {std::numeric_limits<std::int64_t>::max(), protocol::kMaxBackupVersion + 1}) {
    EXPECT_EQ(sg(p, make_backup(R"({"b12":3})"), version)["stt"], "4") << version;
    EXPECT_EQ(lg(p)["d"]["vrs"], 5) << "nothing changed";
  }
  EXPECT_EQ(sg(p, kept, protocol::kMaxBackupVersion)["stt"], "0") << "the bound itself is taken";
  // The version is out of range here too, yet the answer is "2" and not "4": the token has to be
  // checked before the version.
  EXPECT_EQ(sg(Player{p.id, "0"}, kept, std::numeric_limits<std::int64_t>::max())["stt"], "2")
      << "a caller without the token is told only that";
}

TEST_P(Profiles, BackupsAreKeptPerProfile) {
  const Player a = gn("device-a");
  const Player b = gn("device-b");
  ASSERT_EQ(sg(a, make_backup("{\"b12\":1}"), 1)["stt"], "0");
  EXPECT_FALSE(lg(b).contains("d"));
}

TEST_P(Profiles, TheFewNewestTokensStayValid) {
  // The test server keeps 3.
  std::vector<Player> logins;
  // Four logins on one device id against a limit of three push out logins[0] and leave logins[1]
  // to logins[3] valid.
  for (int i = 0; i < 4; ++i) logins.push_back(gn("device-a"));
  EXPECT_EQ(lg(logins[0])["stt"], "2") << "the oldest token is dropped";
  for (int i = 1; i < 4; ++i) EXPECT_EQ(lg(logins[i])["stt"], "0") << i;
}

INSTANTIATE_TEST_SUITE_P(Backends, Profiles, ::testing::ValuesIn(kBackends), backend_name);

// Two players, each with personal messages, and global messages for both.
class Inbox : public ServerTest {
 protected:
  // A skip in the base SetUp returns from that function alone, so without the check this one would
  // go on to use a server that was not set up.
  void SetUp() override {
    ServerTest::SetUp();
    if (IsSkipped()) return;
    alice = gn("alice-device");
    bob = gn("bob-device");
    // The gift is created before the note but has the later time (3000 against 2000), so the order
    // expected by the fetch test cannot come from listing the latest created first.
    gift = message(number(alice), {{7, 500}, {5, 2}}, 3000, "gift");
    note = message(number(alice), {}, 2000, "note");
    forBob = message(number(bob), {{7, 1}}, 2500, "for bob");
    event = message(std::nullopt, {{12, 3}}, 4000, "event");
    news = message(std::nullopt, {}, 1000, "news");
  }
  std::int64_t count(const Player& p) { return inbox("countNewInbox", p)["data"]["count"].get<std::int64_t>(); }
  // `glb` tells the server which kind of message the key belongs to, so it must match how the
  // message was created: true for event and news, false for the others.
  json act(const std::string& command, const Player& p, MessageKey k, bool glb) {
    return inbox(command, p, {{"_id", key(k)}, {"glb", glb}});
  }

  Player alice, bob;
  MessageKey gift = 0, note = 0, forBob = 0, event = 0, news = 0;
};

TEST_P(Inbox, FetchesReturnTheOwnAndTheGlobalMessagesNewestFirst) {
  const json personal = inbox("fetchRecvInbox", alice);
  EXPECT_EQ(personal["status"], 0);
  EXPECT_EQ(keys_of(personal), (std::vector{key(gift), key(note)}));
  const json global = inbox("fetchGlbInbox", alice);
  EXPECT_EQ(keys_of(global), (std::vector{key(event), key(news)}));
  EXPECT_EQ(keys_of(inbox("fetchRecvInbox", bob)), (std::vector{key(forBob)}));

  const json& m = *find_message(personal, key(gift));
  EXPECT_EQ(m["title"], "gift");
  EXPECT_EQ(m["content"], "text of gift");
  EXPECT_EQ(m["name"], "Team");
  // Rewards come as two parallel arrays: {7, 500} and {5, 2} become the types [7, 5] and the
  // amounts [500, 2], matched by index.
  EXPECT_EQ(m["itsT"], json::array({7, 5}));
  EXPECT_EQ(m["itsA"], json::array({500, 2}));
  EXPECT_EQ(m["read"], false);
  EXPECT_EQ(m["clm"], false);
  EXPECT_EQ(m["glb"], false);
  EXPECT_EQ(m["time"], 3000);
  for (const char* field : {"id", "tId", "lkA"}) EXPECT_TRUE(m[field].is_string()) << field;
  EXPECT_TRUE(m["ava"].is_number_integer());
  EXPECT_EQ(find_message(global, key(event))->at("glb"), true);
}

TEST_P(Inbox, CountIsTheUnreadMessagesThePlayerCanSee) {
  EXPECT_EQ(count(alice), 4);  // two personal, two global
  EXPECT_EQ(count(bob), 3);
  EXPECT_EQ(act("readInbox", alice, note, false)["status"], 0);
  EXPECT_EQ(act("readInbox", alice, event, true)["status"], 0);
  // Reading the note and the event takes the count from 4 to 2, leaving the gift and the news. The
  // claim keeps it at 2, and deleting the unread gift brings it to 1.
  EXPECT_EQ(count(alice), 2);
  EXPECT_EQ(count(bob), 3) << "a global message read by one player stays new for another";
  EXPECT_EQ(act("claimInbox", alice, gift, false)["status"], 0);
  EXPECT_EQ(count(alice), 2) << "claiming does not mark read";
  EXPECT_EQ(act("deleteInbox", alice, gift, false)["status"], 0);
  EXPECT_EQ(count(alice), 1) << "a deleted message is not counted";
}

TEST_P(Inbox, ReadIsShownByLaterFetches) {
  EXPECT_EQ(act("readInbox", alice, gift, false)["status"], 0);
  EXPECT_EQ(act("readInbox", alice, gift, false)["status"], 0) << "reading twice is harmless";
  EXPECT_EQ(find_message(inbox("fetchRecvInbox", alice), key(gift))->at("read"), true);
  EXPECT_EQ(find_message(inbox("fetchRecvInbox", alice), key(note))->at("read"), false);
}

TEST_P(Inbox, AClaimSucceedsOnceAndOnlyWithRewards) {
  EXPECT_EQ(act("claimInbox", alice, gift, false)["status"], 0);
  EXPECT_EQ(act("claimInbox", alice, gift, false)["status"], 5) << "second claim";
  EXPECT_EQ(find_message(inbox("fetchRecvInbox", alice), key(gift))->at("clm"), true);
  // The note was created without rewards, so it gets 6, a status apart from the 5 of a repeated
  // claim.
  EXPECT_EQ(act("claimInbox", alice, note, false)["status"], 6) << "nothing to claim";

  EXPECT_EQ(act("claimInbox", alice, event, true)["status"], 0);
  EXPECT_EQ(act("claimInbox", alice, event, true)["status"], 5);
  // Alice has claimed the same event by now, so this holds only if claims on global messages are
  // recorded per player.
  EXPECT_EQ(act("claimInbox", bob, event, true)["status"], 0) << "each player claims a global message once";
  EXPECT_EQ(find_message(inbox("fetchGlbInbox", alice), key(event))->at("clm"), true);
}

TEST_P(Inbox, OnlyPersonalMessagesCanBeDeleted) {
  EXPECT_EQ(act("deleteInbox", alice, note, false)["status"], 0);
  EXPECT_EQ(keys_of(inbox("fetchRecvInbox", alice)), (std::vector{key(gift)}));
  EXPECT_NE(act("deleteInbox", alice, note, false)["status"], 0) << "already gone";
  EXPECT_NE(act("readInbox", alice, note, false)["status"], 0) << "a deleted message is no longer there";

  // The refusal has its own status, 7, and the fetch after it shows that the message is still
  // listed.
  EXPECT_EQ(act("deleteInbox", alice, news, true)["status"], 7);
  EXPECT_EQ(keys_of(inbox("fetchGlbInbox", alice)), (std::vector{key(event), key(news)}));
}

// The gift still has unclaimed rewards when it is deleted, so the refusal comes from the deletion
// and not from an earlier claim.
TEST_P(Inbox, AClaimOfADeletedMessageIsRefused) {
  ASSERT_EQ(act("deleteInbox", alice, gift, false)["status"], 0);
  EXPECT_NE(act("claimInbox", alice, gift, false)["status"], 0);
}

// Ten large operator messages (1.2 MB in all) would not fit the reply the game can read:
// a fetch carries the newest that fit, whole, and leaves out one that alone is too big
// without hiding the older ones behind it.
TEST_P(Inbox, AFetchFitsTheReplyTheGameCanRead) {
  const Player carol = gn("carol-device");
  const auto large = [&](std::optional<ProfileNumber> to, std::int64_t timeMs, std::size_t bytes) {
    NewMessage m;
    m.recipient = to;
    m.title = "large " + std::to_string(timeMs);
    // The ending adds three bytes, one for the newline and two for the é in UTF-8, which the size
    // check below counts. It also puts an escaped character and a multibyte one at the point where
    // a cut would show.
    m.content = std::string(bytes, 'x') + "\n\u00e9";
    m.rewards = {{7, 1}};
    m.timeMs = timeMs;
    return storage_->createMessage(m).value_or(0);
  };
  // Created from the newest time to the oldest, while the global ones further down go from oldest
  // to newest, so creation order cannot pass for time order in both passes.
  for (int i = 10; i >= 1; --i) large(number(carol), i * 1000, 120'000);
  // The content alone is as long as the whole reply may be, so with the JSON around it this
  // message can never fit.
  large(number(carol), 50'000, protocol::kMaxInboxFetchReplyBytes);  // the newest, too big alone
  for (const bool global : {false, true}) {
    if (global)
      for (int i = 1; i <= 10; ++i) large(std::nullopt, 100'000 + i, 120'000);
    // Posted directly because the size of the raw body is under test, not just the parsed JSON.
    const auto reply = server_->post(kInboxPath, json{{"command", global ? "fetchGlbInbox" : "fetchRecvInbox"},
                                                      {"pjId", 7}, {"id", carol.id}, {"tk", carol.token}}
                                                     .dump());
    ASSERT_TRUE(reply);
    EXPECT_LE(reply->body.size(), protocol::kMaxInboxFetchReplyBytes) << global;
    const json fetch = json::parse(reply->body);
    ASSERT_EQ(fetch["status"], 0);
    const auto& arr = fetch["data"]["arr"];
    // In the global pass the event and the news are in the reply as well, so three entries mean at
    // least one large message got in.
    ASSERT_GE(arr.size(), 3u) << global;
    EXPECT_LT(arr.size(), 10u) << global;
    std::size_t largeOnes = 0;
    for (std::size_t i = 0; i < arr.size(); ++i) {
      const json& m = arr[i];
      for (const char* field : {"_id", "id", "tId", "name", "ava", "title", "lkA", "itsA", "read", "clm", "glb", "time"})
        EXPECT_TRUE(m.contains(field)) << field;
      EXPECT_EQ(m["glb"], global);
      if (i > 0) {
        EXPECT_LT(m["time"], arr[i - 1]["time"]) << "newest first";
      }
      // Skips the event and the news, whose content and times do not follow the pattern of the
      // large messages.
      if (m["title"].get<std::string>().rfind("large", 0) != 0) continue;
      EXPECT_EQ(m["content"].get<std::string>().size(), 120'000 + 3) << "whole, not cut";
      EXPECT_EQ(m["itsT"], json::array({7}));
      const std::int64_t newest = global ? 100'010 : 10'000;
      // Personal times step by 1000 (10'000, then 9'000) and global ones by 1 (100'010, then
      // 100'009). A gap among the large messages breaks the equality, as would the message at
      // 50'000 if it were sent.
      EXPECT_EQ(m["time"], newest - static_cast<std::int64_t>(global ? largeOnes : 1000 * largeOnes))
          << "the newest that fit, past the one too big";
      ++largeOnes;
    }
    if (global) {
      // The news has the oldest time, 1000, so finding it last shows that the fetch goes on past
      // large messages that no longer fit instead of stopping at the first.
      EXPECT_EQ(arr.back()["title"], "news") << "older small ones still fit after those left out";
    }
  }
}

// Runs each Inbox test once for every entry of kBackends, so the expectations above must hold on
// all of them.
INSTANTIATE_TEST_SUITE_P(Backends, Inbox, ::testing::ValuesIn(kBackends), backend_name);

}  // namespace
}  // namespace gameserver
