/*
 * Runs remote config against a local HTTP server and a peer that stays silent, and checks which
 * value wins when a fetch succeeds, fails, is oversized, times out or is replaced. StartUp sets
 * the defaults, fetches, and activates after a good fetch; the tests then read values together
 * with their source. Operations finish over several frames, so the app has to be stepped until
 * they report being done.
 */
#include <gtest/gtest.h>

#include "engine/web/web_requests.h"
#include "platform/remote_config/remote_config.h"
#include "tests/support/loopback_server.h"

namespace {

using nembrix::testing::LoopbackServer;
using nembrix::testing::StepUntil;
using nembrix::testing::StreamReply;
using nembrix::testing::TestApp;
using platform::ConfigValueSource;
using platform::RemoteConfig;

// Holds a string, a number and an object, so that the reads also cover how each kind turns into
// text: vip_config comes back as {"days":3}.
constexpr const char* kDefaults = R"({"capping_inter":"30","af_rate_editor":50,"vip_config":{"days":3}})";

class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    peer.server().Get("/config", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"capping_inter":"45","save_profile":true})", "application/json");
    });
    peer.server().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 503;
    });
    // A successful status with a body that is not JSON: the fetch must still count as failed.
    peer.server().Get("/notjson", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>", "text/html");
    });
    // 200 MB, announced or not.
    peer.server().Get(R"(/huge/(sized|chunked))", [this](const httplib::Request& req, httplib::Response& res) {
      // The path's captured word picks the form of the reply, and sent counts the bytes so that a
      // test can see how far the transfer got.
      StreamReply(res, 200u * 1024 * 1024, req.matches[1] == "chunked", sent);
    });
    peer.Start();
  }

  RemoteConfig& AddConfig(platform::RemoteConfigDef def) {
    return t.ctx().AddSubsystem<RemoteConfig>(std::move(def), *t.ctx().GetSubsystem<engine::WebRequests>());
  }

  // Start-up as the game runs it: defaults, fetch, and activate only after a good fetch.
  RemoteConfig& StartUp(const std::string& url, bool& fetchFailed, std::string* error = nullptr) {
    // A generous time-out: these cases are about the replies, not about waiting for them.
    auto& config = AddConfig({.url = url, .timeoutSeconds = 60});
    // Both operations are started before the first step, so they run side by side and the loop
    // waits for the two.
    auto defaults = config.SetDefaultsFromJson(kDefaults);
    auto fetch = config.Fetch();
    EXPECT_TRUE(StepUntil(t, [&] { return defaults->isDone() && fetch->isDone(); }));
    EXPECT_FALSE(defaults->failed());
    fetchFailed = fetch->failed();
    if (error) *error = fetch->error();
    if (!fetchFailed) {
      auto activate = config.Activate();
      EXPECT_TRUE(StepUntil(t, [&] { return activate->isDone(); }));
      EXPECT_FALSE(activate->failed());
    }
    return config;
  }

  // Declared first and therefore destroyed last, after the server whose handler uses it.
  std::atomic<std::size_t> sent = 0;
  TestApp t;
  LoopbackServer peer;
  nembrix::testing::SilentPeer silent;
};

TEST_F(RemoteConfigTest, WithoutAGoodFetchTheDefaultsStandAndTheFailureIsReported) {
  const std::string urls[] = {"", peer.url("/broken"), peer.url("/notjson")};
  for (const auto& url : urls) {
    bool failed = false;
    auto& config = StartUp(url, failed);
    EXPECT_TRUE(failed) << url;
    EXPECT_EQ(config.GetValue("capping_inter").AsLong(), 30) << url;
    EXPECT_EQ(config.GetValue("capping_inter").source, ConfigValueSource::Default) << url;
    EXPECT_EQ(config.GetValue("af_rate_editor").AsDouble(), 50.0) << url;
    EXPECT_EQ(config.GetValue("vip_config").AsString(), R"({"days":3})") << url;
    EXPECT_EQ(config.Keys(), (std::vector<std::string>{"af_rate_editor", "capping_inter", "vip_config"})) << url;
  }
}

TEST_F(RemoteConfigTest, AGoodFetchServesItsValuesOverTheDefaults) {
  // Starts as true so that the assertion below holds only if StartUp has written false.
  bool failed = true;
  auto& config = StartUp(peer.url("/config"), failed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(config.GetValue("capping_inter").AsLong(), 45);
  EXPECT_EQ(config.GetValue("capping_inter").source, ConfigValueSource::Remote);
  EXPECT_EQ(config.GetValue("save_profile").AsBool(), true);
  EXPECT_EQ(config.GetValue("af_rate_editor").source, ConfigValueSource::Default);
  EXPECT_EQ(config.GetValue("absent").source, ConfigValueSource::Static);
  // Three defaults plus save_profile make four; capping_inter is in both sets but counts once, and
  // asking for "absent" adds no key.
  EXPECT_EQ(config.Keys().size(), 4u);
}

TEST_F(RemoteConfigTest, A200MegabyteReplyIsRefusedAtTheCapAndTheDefaultsStand) {
  for (const char* url : {"/huge/sized", "/huge/chunked"}) {
    sent = 0;
    bool failed = false;
    std::string error;
    auto& config = StartUp(peer.url(url), failed, &error);
    EXPECT_TRUE(failed) << url;
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    // 200 MiB are on offer, so staying below 32 MiB shows that the transfer was cut short.
    EXPECT_LT(sent.load(), 32u * 1024 * 1024) << url << ": not read to its end";
    EXPECT_EQ(config.GetValue("capping_inter").source, ConfigValueSource::Default) << url;
  }
}

TEST_F(RemoteConfigTest, AServerThatNeverAnswersFailsTheFetchAtItsTimeOutOnTheFrameClock) {
  auto& config = AddConfig({.url = silent.url("/config"), .timeoutSeconds = 2});
  const double start = t.ctx().time.realtimeSinceStartup;
  auto fetch = config.Fetch();
  while (!fetch->isDone() && t.ctx().time.realtimeSinceStartup - start < 10) t.step();
  ASSERT_TRUE(fetch->isDone());
  EXPECT_TRUE(fetch->failed());
  EXPECT_NE(fetch->error().find("no reply within 2 s"), std::string::npos) << fetch->error();
  // Time moves in whole frames, so the time-out may be noticed up to two frames off the 2 s mark.
  EXPECT_NEAR(t.ctx().time.realtimeSinceStartup - start, 2.0, 2 * TestApp::kFrameSeconds);
  EXPECT_EQ(t.ctx().GetSubsystem<engine::WebRequests>()->inFlight(), 0u) << "the request is dropped";
}

TEST_F(RemoteConfigTest, ANewFetchEndsTheOneStillRunning) {
  auto& config = AddConfig({.url = silent.url("/config"), .timeoutSeconds = 60});
  auto first = config.Fetch();
  t.step(2);
  auto second = config.Fetch();
  // Checked without a step in between: the second Fetch itself must end the first.
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(first->failed());
  EXPECT_FALSE(second->isDone());
}

TEST(ConfigValue, TypedReadsRefuseTextsThatDoNotParse) {
  // A leading number is not enough: "12abc" must not be read as 12.
  const platform::ConfigValue bad{"12abc", ConfigValueSource::Remote};
  EXPECT_FALSE(bad.AsLong().has_value());
  EXPECT_FALSE(bad.AsDouble().has_value());
  EXPECT_FALSE(bad.AsBool().has_value());
  EXPECT_EQ((platform::ConfigValue{"-7", ConfigValueSource::Remote}.AsLong()), -7);
}

}  // namespace
