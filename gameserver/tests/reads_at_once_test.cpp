// The sockets' threads answer cheap reads themselves and must never wait: the storage
// view they use answers a read at once or gives way (WouldWait) having changed nothing,
// and whatever may wait (a write, a token's first use, a database across the network)
// becomes a job for a worker.
#include <functional>

#include "test_backups.hpp"
#include "test_server.hpp"
#include "token.hpp"

namespace gameserver {
namespace {

class ReadsAtOnce : public StorageTest {
 protected:
  // A profile with one token, in use when `used`.
  std::pair<ProfileNumber, std::string> player(const std::string& id, bool used) {
    const auto profile = storage_->profileFor(id, random_profile_number(), 0);
    EXPECT_TRUE(profile);
    const std::string hash = token_hash("token-" + id);
    storage_->addTokenHash(*profile, hash, 1, 0);
    if (used) {
      EXPECT_TRUE(storage_->loadBackup(*profile, hash, 1).authorized);
    }
    return {*profile, hash};
  }
};

using Read = std::function<bool(Storage&, ProfileNumber, const std::string&)>;  // true when authorized

const struct {
  const char* name;
  Read run;
} kReads[] = {
    {"load", [](Storage& s, ProfileNumber p, const std::string& h) { return s.loadBackup(p, h, 1).authorized; }},
    {"personal", [](Storage& s, ProfileNumber p, const std::string& h) { return s.messagesFor(p, h, 1, false).authorized; }},
    {"global", [](Storage& s, ProfileNumber p, const std::string& h) { return s.messagesFor(p, h, 1, true).authorized; }},
    {"unread", [](Storage& s, ProfileNumber p, const std::string& h) { return s.countUnread(p, h, 1).authorized; }},
};

TEST_P(ReadsAtOnce, WritesGiveWayAndChangeNothing) {
  Storage* view = storage_->withoutWaiting();
  if (GetParam() != "sqlite") {
    EXPECT_EQ(view, nullptr) << "its reads go over the network";
    return;
  }
  ASSERT_NE(view, nullptr);
  const auto writer = player("writer", true);
  const ProfileNumber profile = writer.first;
  const std::string hash = writer.second;
  const struct {
    const char* name;
    std::function<void(Storage&)> write;
  } writes[] = {
      {"profile", [](Storage& s) { s.profileFor("new device", random_profile_number(), 0); }},
      {"token", [&](Storage& s) { s.addTokenHash(profile, token_hash("another"), 1, 0); }},
      {"backup", [&](Storage& s) { s.saveBackup(hash, BackupWrite{profile, "data", 1, 0, 0, 1}); }},
      {"message", [&](Storage& s) { s.createMessage(NewMessage{profile, "Team", 0, "Hi", "", "", {}, 1}); }},
      {"flag", [&](Storage& s) { s.setFlag(profile, 1, MessageFlag::Read); }},
  };
  for (const auto& w : writes) EXPECT_THROW(w.write(*view), WouldWait) << w.name;
  EXPECT_EQ(storage_->listProfiles(10).size(), 1u);
  EXPECT_FALSE(storage_->loadBackup(profile, hash, 1).value);
  EXPECT_TRUE(storage_->listMessages(10).empty());
  EXPECT_TRUE(storage_->hasToken(profile, hash));
  EXPECT_FALSE(storage_->hasToken(profile, token_hash("another")));
}

// Recording a token's first use is a write: the read gives way before it, and the token
// stays unused until a worker runs the command.
TEST_P(ReadsAtOnce, ATokensFirstUseGoesToAWorker) {
  Storage* view = storage_->withoutWaiting();
  if (!view) GTEST_SKIP() << "every read goes to a worker";
  for (const auto& read : kReads) {
    SCOPED_TRACE(read.name);
    const auto [fresh, freshHash] = player(std::string("fresh-") + read.name, false);
    EXPECT_THROW(read.run(*view, fresh, freshHash), WouldWait);
    // Still unused: the next token pushes it out.
    storage_->addTokenHash(fresh, token_hash(std::string("next-") + read.name), 1, 0);
    EXPECT_FALSE(storage_->hasToken(fresh, freshHash));

    const auto [used, usedHash] = player(std::string("used-") + read.name, true);
    EXPECT_TRUE(read.run(*view, used, usedHash));
    EXPECT_FALSE(read.run(*view, used, token_hash("not issued"))) << "a wrong token is refused at once";
  }
}

TEST_P(ReadsAtOnce, OnlyReadsOfATokenInUseAreAnsweredOnTheSocketsThread) {
  Endpoints endpoints(*storage_, 4, BackupLimits{});
  auto gn = [&](const std::string& id) {
    const json d = json::parse(endpoints.profile("application/json", json{{"cmd", "gn"}, {"id", id}}.dump()).body)["d"];
    return Player{d["nId"], d["tk"]};
  };
  const Player player = gn("device");
  const std::string lg = json{{"cmd", "lg"}, {"id", player.id}, {"tk", player.token}}.dump();
  const std::string count =
      json{{"command", "countNewInbox"}, {"pjId", 7}, {"id", player.id}, {"tk", player.token}}.dump();

  // The first use is recorded on a worker; the same command answers the same.
  Answer first = endpoints.profileAnswer("application/json", lg);
  ASSERT_TRUE(first.onWorker);
  EXPECT_EQ(json::parse(first.onWorker().body)["stt"], "0");

  const bool atOnce = storage_->withoutWaiting() != nullptr;
  const struct {
    const char* name;
    std::function<Answer()> ask;
    bool answeredAtOnce;
    std::string body;
  } cases[] = {
      {"lg", [&] { return endpoints.profileAnswer("application/json", lg); }, atOnce, R"({"stt":"0"})"},
      {"count", [&] { return endpoints.inboxAnswer("application/json", count); }, atOnce,
       R"({"status":0,"data":{"count":0}})"},
      {"sg",
       [&] {
         return endpoints.profileAnswer("application/json", json{{"cmd", "sg"}, {"id", player.id}, {"d", make_backup("{}")},
                                                                 {"vrs", 1}, {"tk", player.token}}
                                                                .dump());
       },
       false, R"({"stt":"0"})"},
      {"gn", [&] { return endpoints.profileAnswer("application/json", R"({"cmd":"gn","id":"x"})"); }, false, ""},
      {"not json", [&] { return endpoints.profileAnswer("application/json", "[1]"); }, true, "expected a JSON object\n"},
      {"unknown", [&] { return endpoints.inboxAnswer("application/json", R"({"command":"x"})"); }, true,
       R"({"status":9})"},
      {"wrong token",
       [&] { return endpoints.profileAnswer("application/json", json{{"cmd", "lg"}, {"id", player.id}, {"tk", "x"}}.dump()); },
       atOnce, R"({"stt":"2"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer answer = c.ask();
    EXPECT_EQ(!answer.onWorker, c.answeredAtOnce);
    const Reply reply = answer.onWorker ? answer.onWorker() : answer.reply;
    if (!c.body.empty()) {
      EXPECT_EQ(reply.body, c.body);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, ReadsAtOnce, ::testing::ValuesIn(kBackends), backend_name);

}  // namespace
}  // namespace gameserver
