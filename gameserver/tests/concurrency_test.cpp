// Racing clients, as from several server nodes or a player's two devices: the checks
// that must hold once are settled by the database, not by luck of timing.
#include <atomic>
#include <thread>

#include "test_backups.hpp"
#include "test_server.hpp"

namespace gameserver {
namespace {

using Races = ServerTest;

// Runs `body(i)` on `n` threads at once, each with its own connection.
template <class Body>
void race(int n, int port, Body body) {
  // Start gate: each thread counts itself in once its client is built, then yields until all n
  // have, so the bodies begin nearly together.
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < n; ++i) {
    // i is captured by value because the loop goes on changing it; the rest may be references,
    // since race joins every thread before it returns.
    threads.emplace_back([&, i] {
      httplib::Client client("127.0.0.1", port);
      ++ready;
      while (ready < n) std::this_thread::yield();
      body(client, i);
    });
  }
  for (auto& t : threads) t.join();
}

json post(httplib::Client& client, const char* path, const json& body) {
  auto res = client.Post(path, body.dump(), "application/json");
  if (!res) ADD_FAILURE() << "no reply: " << httplib::to_string(res.error());
  else if (res->status != 200) ADD_FAILURE() << "HTTP " << res->status << ": " << res->body;
  // Parsing with exceptions off yields a discarded value on bad JSON; a throw here would escape
  // the racing thread and end the whole test program.
  return res && res->status == 200 ? json::parse(res->body, nullptr, false) : json::object();
}

TEST_P(Races, AMessageIsClaimedOnceHoweverManyClaimsRace) {
  const Player p = gn("device");
  const MessageKey k = message(std::stoll(p.id), {{7, 100}}, 1000);
  std::atomic<int> granted{0};
  race(8, server_->port(), [&](httplib::Client& client, int) {
    const json reply = post(client, kInboxPath,
                            {{"command", "claimInbox"}, {"pjId", 7}, {"id", p.id}, {"tk", p.token}, {"_id", key(k)},
                             {"glb", false}});
    // Losing claims must still come back as HTTP 200, or post records a failure; only a status of
    // 0 in the body counts as granted.
    if (reply["status"] == 0) ++granted;
  });
  EXPECT_EQ(granted, 1);
}

TEST_P(Races, TheNewestOfRacingBackupsWins) {
  const Player p = gn("device");
  race(8, server_->port(), [&](httplib::Client& client, int i) {
    // Versions run from 10 to 17, and each backup carries its own in b12, so a version stored with
    // another write's data would show.
    post(client, kProfilePath, {{"cmd", "sg"}, {"id", p.id}, {"tk", p.token}, {"vrs", 10 + i},
                                {"d", make_backup("{\"b12\":" + std::to_string(10 + i) + "}")}});
  });
  const json reply = lg(p);
  EXPECT_EQ(reply["d"]["vrs"], 17);
  EXPECT_EQ(reply["d"]["d"], make_backup("{\"b12\":17}"));
}

TEST_P(Races, OneProfilePerIdWhenItsFirstGnRaces) {
  std::vector<std::string> ids(8);
  race(8, server_->port(), [&](httplib::Client& client, int i) {
    const json reply = post(client, kProfilePath, {{"cmd", "gn"}, {"id", "new-device"}});
    // Each thread writes only its own element of a vector sized beforehand, so no lock is needed.
    ids[i] = reply.contains("d") ? reply["d"].value("nId", "") : "";
  });
  for (const auto& id : ids) EXPECT_EQ(id, ids[0]);
  // Eight empty ids would all match each other, so equality alone proves nothing.
  EXPECT_FALSE(ids[0].empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, Races, ::testing::ValuesIn(kBackends), backend_name);

}  // namespace
}  // namespace gameserver
