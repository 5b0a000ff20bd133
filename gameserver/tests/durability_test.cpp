// The server as its own process: killed with SIGKILL in the middle of a stream of
// backups, it has lost none it acknowledged; asked to stop with SIGTERM, it stops.
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "server_process.hpp"
#include "test_backups.hpp"
#include "test_server.hpp"

namespace gameserver {
namespace {

class ServerProcessTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string skip;
    db_ = TestDatabase::create(GetParam(), skip);
    if (!db_) GTEST_SKIP() << skip;
  }

  // Flags and environment that point a server process at the test database. The
  // connection string goes through the environment, as an operator should pass it.
  std::unique_ptr<ServerProcess> start() {
    const Settings& s = db_->settings();
    std::vector<std::string> flags = {"--storage", s.storage, "--threads", "4"};
    std::map<std::string, std::string> env;
    if (s.storage == "sqlite") flags.insert(flags.end(), {"--sqlite-path", s.sqlitePath});
    else env["NEMBRIX_SERVER_POSTGRES_URL"] = s.postgresUrl;
    return std::make_unique<ServerProcess>(flags, env);
  }

  std::unique_ptr<TestDatabase> db_;
};

struct Writer {
  Player player;
  std::atomic<std::int64_t> lastAcked{0};
};

std::string backup_for(int writer, std::int64_t version) {
  return make_backup("{\"b12\":" + std::to_string(version) + ",\"writer\":" + std::to_string(writer) + "}");
}

json post(httplib::Client& client, const json& body) {
  auto result = client.Post(kProfilePath, body.dump(), "application/json");
  if (!result || result->status != 200) return json();
  return json::parse(result->body, nullptr, false);
}

using Durability = ServerProcessTest;

TEST_P(Durability, NoAcknowledgedBackupIsLostToSigkill) {
  constexpr int kWriters = 4;
  constexpr std::int64_t kAcksBeforeKill = 120;
  auto server = start();

  Writer writers[kWriters];
  for (int i = 0; i < kWriters; ++i) {
    httplib::Client client("127.0.0.1", server->port());
    const json reply = post(client, {{"cmd", "gn"}, {"id", "writer-" + std::to_string(i)}});
    ASSERT_TRUE(reply.contains("d")) << reply.dump();
    writers[i].player = {reply["d"]["nId"], reply["d"]["tk"]};
  }

  std::atomic<std::int64_t> acks{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kWriters; ++i) {
    threads.emplace_back([&, i, port = server->port()] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_read_timeout(5, 0);
      Writer& w = writers[i];
      // Bounded: the stream ends when the server dies, or after this many writes.
      for (std::int64_t version = 1; version <= 100000; ++version) {
        const json reply = post(client, {{"cmd", "sg"}, {"id", w.player.id}, {"tk", w.player.token},
                                         {"d", backup_for(i, version)}, {"pl", 0}, {"aV", 9}, {"vrs", version}});
        if (reply.is_discarded() || reply.is_null() || reply["stt"] != "0") return;
        w.lastAcked = version;
        ++acks;
      }
    });
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (acks < kAcksBeforeKill && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const int status = server->signalAndWait(SIGKILL);  // writes are in flight right now
  for (auto& t : threads) t.join();
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(acks.load(), kAcksBeforeKill);

  auto restarted = start();
  httplib::Client client("127.0.0.1", restarted->port());
  for (int i = 0; i < kWriters; ++i) {
    const Writer& w = writers[i];
    const json reply = post(client, {{"cmd", "lg"}, {"id", w.player.id}, {"tk", w.player.token}});
    ASSERT_TRUE(reply.contains("d")) << "writer " << i << ": " << reply.dump();
    const std::int64_t stored = reply["d"]["vrs"];
    // The stored backup is the last acknowledged one, or the one in flight at the kill.
    EXPECT_GE(stored, w.lastAcked.load()) << "writer " << i;
    EXPECT_LE(stored, w.lastAcked.load() + 1) << "writer " << i;
    EXPECT_EQ(reply["d"]["d"], backup_for(i, stored)) << "writer " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, Durability, ::testing::ValuesIn(kBackends), backend_name);

using Lifecycle = ServerProcessTest;

TEST_P(Lifecycle, StopsCleanlyOnSigterm) {
  auto server = start();
  httplib::Client client("127.0.0.1", server->port());
  ASSERT_TRUE(post(client, {{"cmd", "gn"}, {"id", "device"}}).contains("d"));
  const int status = server->signalAndWait(SIGTERM);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, Lifecycle, ::testing::ValuesIn(kBackends), backend_name);

}  // namespace
}  // namespace gameserver
