/*
 * Builds settings from a file, environment entries and command-line overrides, and checks the
 * defaults, which source wins, how mistakes are reported and that secrets are masked in the log.
 * Each test fills a source description, constructs the settings from it and reads values back by
 * key. Mistakes are collected in a list of errors, so construction goes on past a bad line or an
 * absent file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/context.h"
#include "engine/settings/setting_keys.h"
#include "engine/settings/settings.h"
#include "engine/util/log.h"
#include "tests/support/test_app.h"

namespace {

namespace setting = engine::setting;

class SettingsTest : public ::testing::Test {
 protected:
  std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
    const auto path = dir.path() / name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the settings read it.
    std::ofstream(path) << text;
    return path;
  }
  engine::Context ctx;
  nembrix::testing::TempDir dir;
};

TEST_F(SettingsTest, DefaultsRunOffline) {
  engine::Settings s(ctx);
  EXPECT_TRUE(s.errors().empty());
  for (auto key : {setting::kRemoteConfigUrl, setting::kIngestUrl, setting::kGameServerProfileHost,
                   setting::kGameServerPluginHost, setting::kTimePageUrl, setting::kTimeServiceUrl})
    EXPECT_EQ(s.GetString(key), "") << key;
  EXPECT_TRUE(s.GetBool(setting::kNetworkReachable));
  EXPECT_EQ(s.GetDouble(setting::kAdsFill), 1.0);
}

TEST_F(SettingsTest, LaterSourcesWinFileThenEnvironmentThenCommandLine) {
  struct Case {
    const char* fileName;
    const char* fileText;
  };
  // The same values in both formats. The share link is in the file alone, the remote config URL
  // also in the environment, and the ads fill in all three sources: 0.25, then 0.5, then 0.75,
  // which wins. The unrelated PATH entry must not count as an error.
  const Case formats[] = {
      {"s.json", R"({"remote_config.url":"http://file","ads.fill":0.25,"share.link":"http://share"})"},
      {"s.conf", "# comment\nremote_config.url = http://file\nads.fill=0.25\n\nshare.link=http://share\n"},
  };
  for (const auto& f : formats) {
    engine::SettingsSource source;
    source.file = WriteFile(f.fileName, f.fileText);
    source.environment = {"NEMBRIX_REMOTE_CONFIG_URL=http://env", "NEMBRIX_ADS_FILL=0.5", "PATH=/bin"};
    source.overrides = {"ads.fill=0.75"};
    engine::Settings s(ctx, source);
    EXPECT_TRUE(s.errors().empty()) << f.fileName;
    EXPECT_EQ(s.GetString(setting::kShareLink), "http://share") << f.fileName;
    EXPECT_EQ(s.GetString(setting::kRemoteConfigUrl), "http://env") << f.fileName;
    EXPECT_EQ(s.GetDouble(setting::kAdsFill), 0.75) << f.fileName;
  }
}

TEST_F(SettingsTest, UnknownKeysAndMalformedLinesAreReported) {
  engine::SettingsSource source;
  source.file = WriteFile("bad.conf", "no equals sign\nremote_config.ulr=x\n");
  source.overrides = {"nokey", "ads.flil=1"};
  engine::Settings s(ctx, source);
  // Two from the file and two from the overrides: in each, one entry without an equals sign and
  // one misspelt key.
  EXPECT_EQ(s.errors().size(), 4u);
  source = {};
  source.file = dir.path() / "missing.json";
  EXPECT_EQ(engine::Settings(ctx, source).errors().size(), 1u);
}

TEST_F(SettingsTest, SecretsNeverReachTheLog) {
  std::string logged;
  engine::log::SetMinimumLevel(engine::log::Level::Debug);
  // Installed before the settings are built, with the level lowered to Debug, so that whatever
  // construction logs is captured too.
  auto previous = engine::log::SetSink([&](engine::log::Level, std::string_view line) { logged += line; });
  engine::SettingsSource source;
  source.overrides = {"ingest.api_key=sk-12345"};
  engine::Settings s(ctx, source);
  engine::log::Info("key is {}", s.GetSecret(setting::kIngestApiKey));
  engine::log::SetSink(previous);
  engine::log::SetMinimumLevel(engine::log::Level::Info);
  // The real value is still there for code that asks by reveal(); formatting the secret gives the
  // mask instead.
  EXPECT_EQ(s.GetSecret(setting::kIngestApiKey).reveal(), "sk-12345");
  EXPECT_EQ(logged.find("sk-12345"), std::string::npos) << logged;
  EXPECT_NE(logged.find("***"), std::string::npos);
}

}  // namespace
