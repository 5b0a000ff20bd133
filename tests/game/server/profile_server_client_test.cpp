// The profile server's client: one request at a time in queue order, each
// given up after 3 s of real time, whatever the time scale.

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "game/server/xeo_server_api.h"
#include "tests/support/loopback_server.h"

namespace nembrix::testing {
namespace {

using game::WebRequestM;
using game::XEOClientExample::XEOServer::XEOServerApi;

// A profile endpoint that answers "slow" bodies after 3.2 s and "fail" with 500.
class ProfilePeer {
 public:
  ProfilePeer() {
    peer.server().Post("/drovan/res", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex);
        arrived.push_back(req.body);
      }
      if (req.body == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(3200));
      if (req.body == "fail") res.status = 500;
      res.set_content("re:" + req.body, "application/json");
    });
    peer.Start();
  }
  std::vector<std::string> Arrived() {
    std::lock_guard lock(mutex);
    return arrived;
  }

  std::mutex mutex;
  std::vector<std::string> arrived;
  LoopbackServer peer;
};

class ProfileServerClientTest : public ::testing::Test {
 protected:
  // Frames run while the slow body waits: the client's time-out is what is tested.
  ProfileServerClientTest()
      : t(TestAppOptions{.settings = {"game_server.profile_host=" + server.peer.url("")},
                         .replyHold = std::chrono::milliseconds(0)}) {
    client = &XEOServerApi::Ins(t.ctx());
    t.step();
  }

  /// Queues a request that notes its outcome in `outcomes`.
  std::shared_ptr<WebRequestM> Queue(const std::string& body) {
    auto request = std::make_shared<WebRequestM>();
    request->jsonRequest = body;
    // With the count of requests the server has seen when each finishes: one at a time.
    // The client holds the record while its callbacks run.
    WebRequestM* sent = request.get();
    request->callbackSuccess = [this, sent] {
      outcomes.push_back("ok " + sent->jsonResponse + "@" + std::to_string(server.Arrived().size()));
    };
    request->callbackError = [this, sent] { outcomes.push_back("error " + sent->jsonResponse); };
    client->SendWebRequest(request);
    return request;
  }
  bool Idle() { return client->queued() == 0 && !client->busy(); }

  ProfilePeer server;
  TestApp t;
  XEOServerApi* client = nullptr;
  std::vector<std::string> outcomes;
};

TEST_F(ProfileServerClientTest, RequestsGoOneAtATimeInQueueOrder) {
  for (const char* body : {"a", "b", "c"}) Queue(body);
  ASSERT_TRUE(StepUntil(t, [this] { return outcomes.size() == 3; }));
  EXPECT_EQ(server.Arrived(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(outcomes, (std::vector<std::string>{"ok re:a@1", "ok re:b@2", "ok re:c@3"}));
}

TEST_F(ProfileServerClientTest, ASlowServerIsGivenUpAfter3sEvenWhenTheGameIsPaused) {
  t.ctx().time.timeScale = 0;
  Queue("slow");
  Queue("next");
  // Stepped frames: 3 s of real time pass long before the peer's 3.2 s.
  for (int frame = 0; frame < 170 && outcomes.empty(); ++frame) t.step();
  EXPECT_TRUE(outcomes.empty()) << "still within 3 s";
  for (int frame = 0; frame < 20 && outcomes.empty(); ++frame) t.step();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(outcomes[0].starts_with("error ")) << outcomes[0];
  ASSERT_TRUE(StepUntil(t, [this] { return outcomes.size() == 2; }));
  EXPECT_EQ(outcomes[1], "ok re:next@2");
}

TEST_F(ProfileServerClientTest, AnErrorStatusIsAFailureWithTheErrorTextNotTheBody) {
  Queue("fail");
  auto silent = std::make_shared<WebRequestM>();
  silent->jsonRequest = "after";
  client->SendWebRequest(silent);
  ASSERT_TRUE(StepUntil(t, [this] { return Idle() && server.Arrived().size() == 2; }));
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0], "error HTTP 500");
  EXPECT_EQ(silent->jsonResponse, "re:after") << "a request without callbacks still completes";
}

TEST(ProfileServerClientHosts, OnlyHttpsOrLoopbackHostsAreUsed) {
  const std::pair<std::string, bool> cases[] = {
      {"", false},                               // no host: offline
      {"http://example.com", false},             // in the clear over a network
      {"https://profiles.example.com", true},
      {"http://127.0.0.1:8080", true},
  };
  for (const auto& [host, online] : cases) {
    TestApp t(TestAppOptions{.settings = {"game_server.profile_host=" + host}});
    EXPECT_EQ(XEOServerApi::Ins(t.ctx()).IsOnline(), online) << host;
  }
}

}  // namespace
}  // namespace nembrix::testing
