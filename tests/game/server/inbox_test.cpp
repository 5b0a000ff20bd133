// The inbox against the real game server: its gate on the profile sync, the
// count poll, fetches and the claim of a message.

#include <gtest/gtest.h>

#include <mutex>

#include "engine/records/record_json.h"
#include "game/server/inbox_held_claims.h"
#include "game/server/inbox_manager.h"
#include "game/server/inbox_rewards.h"
#include "tests/game/server/inbox_fixture.h"

namespace nembrix::testing {
namespace {

using game::XEOServerPlugins::Inbox::InboxManager;
using game::XEOServerPlugins::Inbox::XEOInboxModel;
using game::BonusItems;
using game::RewardType;

// The types and amounts are parallel lists, paired by index as in a message's itsT and itsA. The
// rewards are what should be left after filtering, in the same order.
struct RewardCase {
  const char* what;
  bool global;
  std::vector<std::int64_t> types, amounts;
  std::vector<BonusItems> rewards;
};

TEST(InboxRewardList, TakesOnlyGrantablePairsWithinTheirLimits) {
  // The value is 2147483648, one more than the largest signed 32-bit integer. As an amount it must
  // be dropped, while k32 - 1 is the last one that still fits.
  constexpr std::int64_t k32 = std::int64_t{1} << 31;
  const RewardCase cases[] = {
      {"global over the gold cap", true, {7, 5}, {6000, 2}, {{RewardType::KEY, 2}}},
      {"personal: no caps", false, {7, 5}, {6000, 2}, {{RewardType::COIN, 6000}, {RewardType::KEY, 2}}},
      {"an unpaired type", false, {7, 5}, {100}, {{RewardType::COIN, 100}}},
      {"tickets and time", false, {1, 2, 3, 5}, {1, 1, 1, 1}, {{RewardType::KEY, 1}}},
      {"unknown types", false, {99, -1, k32 + 5}, {1, 1, 1}, {}},
      {"no or negative amounts", false, {7, 5}, {0, -3}, {}},
      {"an amount past 32 bits", false, {7}, {k32}, {}},
      {"the largest amount", false, {7}, {k32 - 1}, {{RewardType::COIN, static_cast<std::int32_t>(k32 - 1)}}},
      {"global: no level, no ad removal", true, {15, 16}, {3, 1}, {}},
      {"personal level and ad removal", false, {15, 16}, {3, 1}, {{RewardType::LEVEL, 3}, {RewardType::NOADS, 1}}},
  };
  // A bad pair is dropped on its own and the rest of the message survives. In the first case the
  // global message pairs 7 with 6000 and 5 with 2: the gold is over the cap and goes, the 2 keys
  // stay. The same lists in a personal message give both rewards. With types 7 and 5 but the
  // single amount 100, the second type has no partner and yields nothing.
  for (const RewardCase& c : cases) {
    XEOInboxModel message;
    message.glb = c.global;
    message.itsT = c.types;
    message.itsA = c.amounts;
    EXPECT_EQ(game::XEOServerPlugins::Inbox::InboxRewardList(message), c.rewards) << c.what;
  }
}

// One reply text with what the readers should make of it. The amounts are the itsA list of the
// last message read, and empty when no message is.
struct ReplyCase {
  const char* what;
  const char* text;
  int status;
  std::int32_t count;
  std::vector<std::int64_t> amounts;
};

TEST(InboxReplies, KeepDefaultsForWhatIsMissingOfAWrongTypeOrOutOfRange) {
  // The large numbers are chosen so that cutting them to 32 bits would give a plausible value:
  // 4294967297 would become a count of 1, and 4294967298 would become status 2, which the client
  // treats as a refused token. A status that can't be used reads as -1, so it can't be mistaken
  // for the 0 of a success.
  const ReplyCase cases[] = {
      {"not JSON", "{", -1, 0, {}},
      {"a count", R"({"status":0,"data":{"count":3}})", 0, 3, {}},
      {"a count past 32 bits does not wrap", R"({"status":0,"data":{"count":4294967297}})", 0, 0, {}},
      {"a status past 32 bits does not wrap to a refusal", R"({"status":4294967298})", -1, 0, {}},
      {"a status as text", R"({"status":"2"})", -1, 0, {}},
      {"amounts past 64 bits are dropped", R"({"status":0,"data":{"arr":[{"itsA":[5,18446744073709551615]}]}})", 0,
       0, {5}},
      {"messages that are no objects", R"({"status":0,"data":{"arr":[1,"x",{"itsA":[1]}]}})", 0, 0, {1}},
  };
  for (const ReplyCase& c : cases) {
    namespace inbox = game::XEOServerPlugins::Inbox;
    // The same text goes through all three readers, so each has to cope with a reply meant for
    // another command and keep its defaults for the fields that are absent.
    EXPECT_EQ(inbox::ReadResponse(c.text).status, c.status) << c.what;
    const inbox::XEOCountNewInboxResponseModel count = inbox::ReadCountNewInboxResponse(c.text);
    EXPECT_EQ(count.status, c.status) << c.what;
    EXPECT_EQ(count.data.count, c.count) << c.what;
    const inbox::XEOFetchInboxResponseModel list = inbox::ReadFetchInboxResponse(c.text);
    EXPECT_EQ(list.status, c.status) << c.what;
    // Calling back() on an empty list is undefined, so the empty case is handled first. For the
    // list of 1, "x" and an object, only the object becomes a message, and its amounts are {1}.
    EXPECT_EQ(list.data.arr.empty() ? std::vector<std::int64_t>{} : list.data.arr.back().itsA, c.amounts) << c.what;
  }
}


TEST_F(InboxTest, StaysClosedWhileTheProfileIsUnknown) {
  std::vector<std::string> settings = peer.Settings(/*withRemoteConfig=*/true);
  settings.push_back(server.HostSettings()[1]);  // the plug-in host only: no profile id can come
  game = std::make_unique<StartUp>(TestAppOptions{.settings = std::move(settings)});
  game->Start();
  // There is no event to wait for when something should not happen, so the test lets a fixed time
  // pass and then looks.
  Wait(5);
  EXPECT_FALSE(game::XEOServerPlugins::Common::XEOServerApi::Ins(game->t.ctx()).Initialized());
  EXPECT_FALSE(inbox().Initialized());
}

// Both endpoints on one peer: "gn" hands out a fresh token each time, every
// plug-in command is refused for its token.
class RefusingPeer {
 public:
  // Both handlers go through Note, so profile and plug-in requests share one arrival list and
  // their relative order can be checked. The routes are registered before the server starts.
  RefusingPeer() {
    peer.server().Post("/drovan/res", [this](const httplib::Request& req, httplib::Response& res) {
      // Note returns the length of the list after adding this request, so the token's number is
      // the request's place among all arrivals. The first "gn" is request 1 and gives tk1, the
      // count is request 2, and the second "gn" is request 3 and gives tk3. A retry that still
      // used the old token would therefore be visible.
      const std::string tk = "tk" + std::to_string(Note(req.body));
      res.set_content(nlohmann::json{{"stt", "0"}, {"d", {{"nId", "123456789012"}, {"tk", tk}}}}.dump(),
                      "application/json");
    });
    peer.server().Post("/xeo/api/res", [this](const httplib::Request& req, httplib::Response& res) {
      Note(req.body);
      res.set_content(R"({"status":2})", "application/json");
    });
    peer.Start();
  }
  std::vector<std::string> Settings() const {
    return {"game_server.profile_host=" + peer.url(""), "game_server.plugin_host=" + peer.url("")};
  }
  /// Each request as "command tk", in arrival order.
  std::vector<std::string> Arrived() {
    // Returns a copy made under the lock, because the handlers may append while the test is
    // comparing.
    std::lock_guard lock(mutex);
    return arrived;
  }

 private:
  std::size_t Note(const std::string& body) {
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    std::lock_guard lock(mutex);
    // The command's name is read from "cmd", or from "command" if that is absent. A missing "tk"
    // becomes an empty string, which leaves a trailing space, as in "gn ".
    arrived.push_back(j.value("cmd", j.value("command", std::string())) + " " + j.value("tk", std::string()));
    return arrived.size();
  }

  // Members are destroyed in reverse order, so the mutex and the list, declared before the server,
  // outlive it. The handlers use both through the captured pointer; keep this order.
  std::mutex mutex;
  std::vector<std::string> arrived;
  LoopbackServer peer;
};

TEST_F(InboxTest, ARefusedTokenOnAnInboxCommandIsRenewedOnceAndRetriedOnce) {
  RefusingPeer refusing;
  peer.remoteValues = "{}";  // no backups: the only profile traffic is "gn"
  std::vector<std::string> settings = peer.Settings(/*withRemoteConfig=*/true);
  for (std::string& host : refusing.Settings()) settings.push_back(std::move(host));
  game = std::make_unique<StartUp>(TestAppOptions{.settings = std::move(settings)});
  game->Start();
  // Four requests are the whole expected exchange. The wait that follows gives a client caught in
  // a renewal loop time to send a fifth, which would make the comparison fail.
  ASSERT_TRUE(StepUntil(game->t, [&] { return refusing.Arrived().size() >= 4; }));
  Wait(3);
  EXPECT_EQ(refusing.Arrived(), (std::vector<std::string>{"gn ", "countNewInbox tk1", "gn tk1", "countNewInbox tk3"}))
      << "one renewal presenting the token held, one retry on the renewed token, no loop";
}

// With empty remote values the profile is not backed up, which the refused SaveProfile confirms.
// The inbox still gets its count, so it depends on having a profile id and not on backups being
// on.
TEST_F(InboxTest, OpensWithBackupsSwitchedOff) {
  peer.remoteValues = "{}";
  Launch();
  ASSERT_TRUE(StartUntilCounted());
  EXPECT_FALSE(profile().SaveProfile());
}

TEST_F(InboxTest, CountsAtOnceAndThenEvery30sOfRealTime) {
  Launch();
  ASSERT_TRUE(StartUntilCounted());
  EXPECT_EQ(inbox().NumbNewInbox(), 0);
  // Posted after the first count, so the game can learn of it only from the next poll.
  ASSERT_FALSE(Message({"--to", record().userNumberID}).empty());
  game->t.ctx().time.timeScale = 0;  // a paused game counts too
  // Wait measures realtimeSinceStartup, which keeps running at a time scale of 0. 26 seconds stay
  // short of the 30 second interval, so the number must still be the old one.
  Wait(26);
  EXPECT_EQ(inbox().NumbNewInbox(), 0) << "the next count is not due yet";
  ASSERT_TRUE(StepUntil(game->t, [this] { return inbox().NumbNewInbox() == 1; }));
  // A lower bound on the time since startup: a poll that came much too early would fail here even
  // if the check after the wait had passed.
  EXPECT_GE(game->t.ctx().time.realtimeSinceStartup, 28.0);
}

TEST_F(InboxTest, AOneDevicePlayerGetsTheInboxAfterARestart) {
  TempDir dir;
  Launch(dir.path());
  ASSERT_TRUE(StartUntilReady());
  // Two pushes are made, each awaited before the next, so the profile has been sent before the
  // game is closed.
  for (int i = 0; i < 2; ++i) {
    profile().PushDataToServer();
    ASSERT_TRUE(StepUntilSent());
  }
  const std::string nId = record().userNumberID;
  // The first game is destroyed before the second opens the same directory, so the second starts
  // from what was stored on disk.
  game.reset();
  Launch(dir.path());
  ASSERT_TRUE(StartUntilCounted());
  // The sync flag is still false while the inbox is already counting, so the inbox must not wait
  // for that flag. The profile id has to be the one from before the restart, or the player would
  // see another account's messages.
  EXPECT_FALSE(record().isSyncServerData);
  EXPECT_EQ(game::XEOServerPlugins::Common::XEOServerApi::Ins(game->t.ctx()).ProfileId(), nId);
}

TEST_F(InboxTest, FetchesPersonalAndGlobalMessagesAsSent) {
  Launch();
  ASSERT_TRUE(StartUntilCounted());
  ASSERT_FALSE(Message({"--to", record().userNumberID, "--from", "Team", "--reward", "COIN:6000", "--reward", "KEY:2"})
                   .empty());
  ASSERT_FALSE(Message({"--global", "--reward", "KEY:2"}).empty());
  ASSERT_TRUE(Fetch());
  // Exactly one message in each list shows that the global one is not also filed as personal.
  ASSERT_EQ(inbox().ListInboxPerson().size(), 1u);
  ASSERT_EQ(inbox().ListInboxGlobal().size(), 1u);
  const XEOInboxModel& personal = inbox().ListInboxPerson()[0];
  EXPECT_EQ(personal.title, "Sorry");
  EXPECT_EQ(personal.content, "For the outage");
  EXPECT_EQ(personal.name, "Team");
  // The server sends rewards as numbers: COIN:6000 and KEY:2 arrive as types 7 and 5 with the
  // amounts 6000 and 2 at the same indexes.
  EXPECT_EQ(personal.itsT, (std::vector<std::int64_t>{7, 5}));
  EXPECT_EQ(personal.itsA, (std::vector<std::int64_t>{6000, 2}));
  EXPECT_FALSE(personal.glb);
  EXPECT_TRUE(inbox().ListInboxGlobal()[0].glb);
}

// Ten large operator messages are more than the game reads in one reply: the fetch
// still succeeds, with the newest of them whole.
TEST_F(InboxTest, AnInboxOfLargeMessagesIsFetchedWithinTheReplyCap) {
  Launch();
  ASSERT_TRUE(StartUntilCounted());
  // Ten contents of 120,000 characters make 1.2 million before any JSON around them.
  const std::string large(120'000, 'x');
  for (int i = 0; i < 10; ++i)
    ASSERT_FALSE(server
                     .Admin({"admin", "message", "create", "--to", record().userNumberID, "--title",
                             "large " + std::to_string(i), "--content", large})
                     .empty());
  ASSERT_TRUE(Fetch());
  const auto& personal = inbox().ListInboxPerson();
  // The exact number that fits depends on the reply's size, so only a range is checked: at least
  // three arrive, and fewer than ten, which proves that the limit took effect.
  ASSERT_GE(personal.size(), 3u);
  EXPECT_LT(personal.size(), 10u);
  // The list is newest first, so the last message created, number 9, is at index 0. Comparing its
  // full content shows that messages are left out whole and not cut short.
  EXPECT_EQ(personal[0].title, "large 9");
  EXPECT_EQ(personal[0].content, large);
}

TEST_F(InboxTest, AClaimIsConfirmedOnceAndAClaimInFlightIsNotSentTwice) {
  Launch();
  ASSERT_TRUE(StartUntilCounted());
  ASSERT_FALSE(Message({"--to", record().userNumberID, "--reward", "COIN:500"}).empty());
  ASSERT_TRUE(Fetch());
  // This is a copy, so changes to the inbox's own list can't alter what the three claims below
  // pass in.
  const XEOInboxModel message = inbox().ListInboxPerson().at(0);
  std::vector<std::string> errors;
  inbox().OnServerError.Add([&](const std::string& raw) { errors.push_back(raw); });
  int confirmed = 0;
  inbox().ClaimInboxToServer(message, [&] { ++confirmed; }, [] {});
  inbox().ClaimInboxToServer(message, [&] { ++confirmed; }, [] {});  // claim-all, then the detail view
  ASSERT_TRUE(StepUntil(game->t, [&] { return confirmed == 1; }));
  // A second request, had one been sent, would be answered with an error a little after the first
  // confirmation. The pause gives that error time to arrive before the list is checked.
  Wait(0.5);
  EXPECT_TRUE(errors.empty()) << "the second claim was never sent";

  // The first claim has been answered and is no longer in flight, so this one does reach the
  // server. It comes back with status 5 and runs neither the confirmation callback nor a second
  // count.
  inbox().ClaimInboxToServer(message, [&] { ++confirmed; }, [] {});
  ASSERT_TRUE(StepUntil(game->t, [&] { return !errors.empty(); }));
  EXPECT_EQ(confirmed, 1) << "a repeat claim is refused by the server";
  EXPECT_NE(errors[0].find("\"status\":5"), std::string::npos) << errors[0];
}

TEST_F(InboxTest, AConfirmedClaimGrantsGoldAndKeysOnce) {
  Launch();
  ASSERT_TRUE(StartUntilCounted());
  ASSERT_FALSE(Message({"--to", record().userNumberID, "--reward", "COIN:6000", "--reward", "KEY:2"}).empty());
  ASSERT_TRUE(Fetch());
  // The starting amounts are read from the record, so the checks compare differences and don't
  // depend on what a new player is given.
  const std::int32_t gold = record().gold, keys = record().tl_punching;
  std::vector<BonusItems> granted;
  inbox().ClaimMessage(inbox().ListInboxPerson().at(0), /*fromRow=*/false,
                       [&](const std::vector<BonusItems>& rewards) { granted = rewards; });
  // No frame has been stepped since the claim was asked for, so a change here would mean that the
  // reward was granted before any reply was handled.
  EXPECT_EQ(record().gold, gold) << "nothing before the server confirms";
  ASSERT_TRUE(StepUntil(game->t, [&] { return !granted.empty(); }));
  EXPECT_EQ(record().gold, gold + 6000);
  EXPECT_EQ(record().tl_punching, keys + 2);
  // Reads the entry in the inbox's list again: the confirmation has to mark the stored message, or
  // its claim button would be offered a second time.
  EXPECT_FALSE(InboxManager::IsClaimable(inbox().ListInboxPerson().at(0)));
}

TEST_F(InboxTest, ARefusedClaimGrantsNothingAndStaysClaimable) {
  Launch();
  ASSERT_TRUE(StartUntilCounted());
  ASSERT_FALSE(Message({"--to", record().userNumberID, "--reward", "COIN:500"}).empty());
  ASSERT_TRUE(Fetch());
  XEOInboxModel& message = inbox().ListInboxPerson().at(0);
  // Claimed meanwhile on another device of the player.
  const GameServer::Account other = server.Gen(DeviceId());
  // Generating an account for the same device id gives access to the same player, so this claim
  // uses up the reward on the server. The game is not told and still believes that the message can
  // be claimed.
  ASSERT_EQ(server.Plugin({{"command", "claimInbox"}, {"pjId", 7}, {"id", other.nId}, {"tk", other.tk},
                           {"_id", message._id}, {"glb", false}})["status"], 0);
  std::vector<std::string> errors;
  inbox().OnServerError.Add([&](const std::string& raw) { errors.push_back(raw); });
  const std::int32_t gold = record().gold;
  bool claimed = false;
  inbox().ClaimMessage(message, /*fromRow=*/false, [&](const std::vector<BonusItems>&) { claimed = true; });
  ASSERT_TRUE(StepUntil(game->t, [&] { return !errors.empty(); }));
  // The server's error is the signal that the reply was handled. Only then do the unset flag and
  // the unchanged gold mean that the refusal granted nothing.
  EXPECT_FALSE(claimed);
  EXPECT_EQ(record().gold, gold);
  EXPECT_TRUE(InboxManager::IsClaimable(inbox().ListInboxPerson().at(0)));
}

TEST_F(InboxTest, ClaimAllReadsAndClaimsEveryUnreadMessage) {
  Launch();
  ASSERT_TRUE(StartUntilCounted());
  for (int i = 0; i < 3; ++i) ASSERT_FALSE(Message({"--to", record().userNumberID, "--reward", "KEY:1"}).empty());
  ASSERT_TRUE(Fetch());
  const std::int32_t keys = record().tl_punching;
  int popups = 0;
  // The callback runs once per message and not once for the batch, so three messages with one key
  // each give three calls and three keys.
  inbox().ClaimAll(inbox().ListInboxPerson(), [&](const std::vector<BonusItems>&) { ++popups; });
  ASSERT_TRUE(StepUntil(game->t, [&] { return popups == 3; }));
  EXPECT_EQ(record().tl_punching, keys + 3);
  // The number comes from the server's count, so reaching 0 shows that the messages were marked as
  // read there and not just in the local list.
  ASSERT_TRUE(StepUntil(game->t, [this] { return inbox().NumbNewInbox() == 0; })) << "all three were read";
  for (const XEOInboxModel& m : inbox().ListInboxPerson()) EXPECT_TRUE(m.read && m.clm);
}

TEST_F(InboxTest, ConfirmedLivesBeforeInternetTimeAreHeldThroughARestartAndGrantedOnceWhenTimeComes) {
  peer.pageFailures = 1'000'000;  // no internet time until the test lets it come
  peer.worldTimeStatus = 500;
  TempDir dir;
  Launch(dir.path());
  ASSERT_TRUE(StartUntilCounted());
  // Guards the setup: if the time were known already, the reward would be granted at once and the
  // test would prove nothing about holding it.
  ASSERT_FALSE(game->TimeKnown());
  ASSERT_FALSE(Message({"--to", record().userNumberID, "--reward", "LIVE:30", "--reward", "KEY:2"}).empty());
  ASSERT_TRUE(Fetch());
  const std::int32_t keys = record().tl_punching;
  bool confirmed = false;
  inbox().ClaimMessage(inbox().ListInboxPerson().at(0), /*fromRow=*/false,
                       [&](const std::vector<BonusItems>&) { confirmed = true; });
  // The callback reports the server's confirmation, and it runs although nothing has been granted
  // yet. The keys alone would not need the time, but they wait together with the lives.
  ASSERT_TRUE(StepUntil(game->t, [&] { return confirmed; }));
  EXPECT_EQ(record().tl_live, 0) << "unlimited lives need internet time";
  EXPECT_EQ(record().tl_punching, keys) << "the claim is held whole";
  EXPECT_FALSE(InboxManager::IsClaimable(inbox().ListInboxPerson().at(0)));
  ASSERT_EQ(game::XEOServerPlugins::Inbox::ReadHeldClaims(game->t.ctx()).claims.size(), 1u);

  // A restart keeps it; the server refuses a second claim, so nothing else could bring it back.
  game.reset();
  Launch(dir.path());
  ASSERT_TRUE(StartUntilCounted());
  // Gives a wrong early grant time to happen: the restarted game reads the held claim while the
  // time is still unknown, and must neither pay it out nor drop it.
  Wait(1.5);
  EXPECT_EQ(record().tl_punching, keys);
  ASSERT_EQ(game::XEOServerPlugins::Inbox::ReadHeldClaims(game->t.ctx()).claims.size(), 1u);

  // Both time sources recover, so whichever one the game asks next can answer.
  peer.pageFailures = 0;
  peer.worldTimeStatus = 200;
  ASSERT_TRUE(StepUntil(game->t, [this] { return record().tl_punching > 0 && record().tl_live > 0; }));
  EXPECT_EQ(record().tl_punching, keys + 2);
  EXPECT_TRUE(game::XEOServerPlugins::Inbox::ReadHeldClaims(game->t.ctx()).claims.empty());
  // Reads the saved text and not the record in memory. If the hold were emptied without the grant
  // being saved, a crash in between would lose the reward; the other way round, it would be paid
  // twice.
  game::SaveData stored;
  ASSERT_TRUE(engine::ReadRecordJson(game->prefs().GetString(game::DataManager::DATA_SAVED), stored));
  EXPECT_EQ(stored.tl_punching, keys + 2) << "the grant and the emptied hold were saved together";
  Wait(2.5);
  EXPECT_EQ(record().tl_punching, keys + 2) << "granted once";
}

}  // namespace
}  // namespace nembrix::testing
