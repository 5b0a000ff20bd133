#include <gtest/gtest.h>

#include "engine/web/web_requests.h"
#include "platform/remote_config/remote_config.h"
#include "tests/support/loopback_server.h"

namespace {

using nembrix::testing::LoopbackServer;
using nembrix::testing::StepUntil;
using nembrix::testing::TestApp;
using platform::ConfigValueSource;
using platform::RemoteConfig;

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
    peer.server().Get("/notjson", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>", "text/html");
    });
    peer.Start();
  }

  // Start-up as the game runs it: defaults, fetch, and activate only after a good fetch.
  RemoteConfig& StartUp(const std::string& url, bool& fetchFailed) {
    auto& config = t.ctx().AddSubsystem<RemoteConfig>(platform::RemoteConfigDef{url, 2},
                                                      *t.ctx().GetSubsystem<engine::WebRequests>());
    auto defaults = config.SetDefaultsFromJson(kDefaults);
    auto fetch = config.Fetch();
    EXPECT_TRUE(StepUntil(t, [&] { return defaults->isDone() && fetch->isDone(); }));
    EXPECT_FALSE(defaults->failed());
    fetchFailed = fetch->failed();
    if (!fetchFailed) {
      auto activate = config.Activate();
      EXPECT_TRUE(StepUntil(t, [&] { return activate->isDone(); }));
      EXPECT_FALSE(activate->failed());
    }
    return config;
  }

  TestApp t;
  LoopbackServer peer;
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
  bool failed = true;
  auto& config = StartUp(peer.url("/config"), failed);
  ASSERT_FALSE(failed);
  EXPECT_EQ(config.GetValue("capping_inter").AsLong(), 45);
  EXPECT_EQ(config.GetValue("capping_inter").source, ConfigValueSource::Remote);
  EXPECT_EQ(config.GetValue("save_profile").AsBool(), true);
  EXPECT_EQ(config.GetValue("af_rate_editor").source, ConfigValueSource::Default);
  EXPECT_EQ(config.GetValue("absent").source, ConfigValueSource::Static);
  EXPECT_EQ(config.Keys().size(), 4u);
}

TEST(ConfigValue, TypedReadsRefuseTextsThatDoNotParse) {
  const platform::ConfigValue bad{"12abc", ConfigValueSource::Remote};
  EXPECT_FALSE(bad.AsLong().has_value());
  EXPECT_FALSE(bad.AsDouble().has_value());
  EXPECT_FALSE(bad.AsBool().has_value());
  EXPECT_EQ((platform::ConfigValue{"-7", ConfigValueSource::Remote}.AsLong()), -7);
}

}  // namespace
