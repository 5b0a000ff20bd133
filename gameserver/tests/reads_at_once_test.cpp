// The sockets' threads take cheap reads and queued statements themselves and must never
// wait: the storage view they use answers a read at once or gives way (WouldWait)
// having changed nothing, a save goes to the commit queue (on PostgreSQL loads and
// counts go to its pipeline too), and whatever else may wait (another write, a token's
// first use on SQLite, a read across the network) becomes a job for a worker.
#include <functional>
#include <future>
#include <memory>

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
    storage_->addTokenHash(*profile, hash, {1}, 0);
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
  ASSERT_NE(view, nullptr);
  const auto writer = player("writer", true);
  const ProfileNumber profile = writer.first;
  const std::string hash = writer.second;
  const struct {
    const char* name;
    std::function<void(Storage&)> write;
  } writes[] = {
      {"profile", [](Storage& s) { s.profileFor("new device", random_profile_number(), 0); }},
      {"token", [&](Storage& s) { s.addTokenHash(profile, token_hash("another"), {1}, 0); }},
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
// stays unused until a worker runs the command. On PostgreSQL a read that waits for an
// answer always gives way: it would wait on the network.
TEST_P(ReadsAtOnce, ATokensFirstUseGoesToAWorker) {
  Storage* view = storage_->withoutWaiting();
  ASSERT_NE(view, nullptr);
  const bool readsHere = GetParam() == "sqlite";
  for (const auto& read : kReads) {
    SCOPED_TRACE(read.name);
    const auto [fresh, freshHash] = player(std::string("fresh-") + read.name, false);
    EXPECT_THROW(read.run(*view, fresh, freshHash), WouldWait);
    // Still unused: the next token pushes it out.
    storage_->addTokenHash(fresh, token_hash(std::string("next-") + read.name), {1}, 0);
    EXPECT_FALSE(storage_->hasToken(fresh, freshHash));

    const auto [used, usedHash] = player(std::string("used-") + read.name, true);
    if (!readsHere) {
      EXPECT_THROW(read.run(*view, used, usedHash), WouldWait);
      continue;
    }
    EXPECT_TRUE(read.run(*view, used, usedHash));
    EXPECT_FALSE(read.run(*view, used, token_hash("not issued"))) << "a wrong token is refused at once";
  }
}

TEST_P(ReadsAtOnce, ReadsOfATokenInUseAndSavesAreTakenOnTheSocketsThread) {
  Endpoints endpoints(*storage_, TokenRules{}, BackupLimits{});
  auto gn = [&](const std::string& id) {
    const json d = json::parse(endpoints.profile("application/json", json{{"cmd", "gn"}, {"id", id}}.dump()).body)["d"];
    return Player{d["nId"], d["tk"]};
  };
  const Player player = gn("device");
  const std::string lg = json{{"cmd", "lg"}, {"id", player.id}, {"tk", player.token}}.dump();
  const std::string count =
      json{{"command", "countNewInbox"}, {"pjId", 7}, {"id", player.id}, {"tk", player.token}}.dump();

  // How a command is answered from the sockets' side: whether it went to a worker, and its reply.
  struct Outcome {
    bool onWorker = false;
    Reply reply;
  };
  auto ask = [&](bool profile, const std::string& body) {
    Outcome out;
    const Offload toWorker = [&](std::function<void()> job) {
      out.onWorker = true;
      job();
    };
    auto reply = std::make_shared<std::promise<Reply>>();
    auto ready = reply->get_future();
    const Respond respond = [reply](Reply r) { reply->set_value(std::move(r)); };
    if (profile) endpoints.profile("application/json", body, "", toWorker, respond);
    else endpoints.inbox("application/json", body, toWorker, respond);
    out.reply = ready.get();
    return out;
  };

  // On SQLite the first use is recorded on a worker, on PostgreSQL by the queued load's
  // own statement; the same command answers the same.
  const Outcome first = ask(true, lg);
  EXPECT_EQ(first.onWorker, GetParam() == "sqlite");
  EXPECT_EQ(json::parse(first.reply.body)["stt"], "0");

  const bool atOnce = storage_->withoutWaiting() != nullptr;
  const std::string sg =
      json{{"cmd", "sg"}, {"id", player.id}, {"d", make_backup("{}")}, {"vrs", 1}, {"tk", player.token}}.dump();
  const struct {
    const char* name;
    bool profile;
    std::string body;
    bool answeredAtOnce;
    std::string reply;
  } cases[] = {
      {"lg", true, lg, atOnce, R"({"stt":"0"})"},
      {"count", false, count, atOnce, R"({"status":0,"data":{"count":0}})"},
      // Queued to the commit from here; answered once it is durable.
      {"sg", true, sg, atOnce, R"({"stt":"0"})"},
      {"gn", true, R"({"cmd":"gn","id":"x"})", false, ""},
      {"not json", true, "[1]", true, "expected a JSON object\n"},
      {"unknown", false, R"({"command":"x"})", true, R"({"status":9})"},
      {"wrong token", true, json{{"cmd", "lg"}, {"id", player.id}, {"tk", "x"}}.dump(), atOnce, R"({"stt":"2"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = ask(c.profile, c.body);
    EXPECT_EQ(!outcome.onWorker, c.answeredAtOnce);
    if (!c.reply.empty()) {
      EXPECT_EQ(outcome.reply.body, c.reply);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, ReadsAtOnce, ::testing::ValuesIn(kBackends), backend_name);

}  // namespace
}  // namespace gameserver
