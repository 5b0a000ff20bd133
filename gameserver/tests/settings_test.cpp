#include "settings.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "test_database.hpp"

namespace gameserver {
namespace {

TEST(Settings, DefaultsBindLoopbackWithSqlite) {
  const Settings s = load_settings({}, {});
  EXPECT_EQ(s.listenAddress, "127.0.0.1");
  EXPECT_EQ(s.storage, "sqlite");
}

TEST(Settings, FlagsOverTheEnvironmentOverTheFile) {
  std::string skip;
  const auto dir = TestDatabase::create("sqlite", skip);
  const std::string file = (dir->directory() / "server.json").string();
  std::ofstream(file) << R"({"port": 9001, "sqlite-path": "from-file.db", "tokens-kept": 2, "threads": 3})";

  const Settings s = load_settings({"--config", file, "--port=9003"},
                                   {{"NEMBRIX_SERVER_PORT", "9002"}, {"NEMBRIX_SERVER_THREADS", "5"}});
  EXPECT_EQ(s.port, 9003);
  EXPECT_EQ(s.threads, 5);
  EXPECT_EQ(s.sqlitePath, "from-file.db");
  EXPECT_EQ(s.tokensKept, 2);

  EXPECT_EQ(load_settings({}, {{"NEMBRIX_SERVER_CONFIG", file}}).port, 9001);
}

TEST(Settings, RefusesWhatItCannotUseWithoutEchoingValues) {
  const std::vector<std::vector<std::string>> bad = {
      {"--port", "http"}, {"--port", "70000"}, {"--storage", "mysql"}, {"--colour", "blue"},
      {"--threads", "-1"}, {"--tokens-kept", "0"}, {"--port"}, {"stray"}, {"--storage", "postgresql"},
  };
  for (const auto& args : bad) EXPECT_THROW(load_settings(args, {}), SettingsError) << ::testing::PrintToString(args);

  try {
    load_settings({"--storage", "nonsense", "--postgres-url", "password=hunter2"}, {});
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos);
  }
}

}  // namespace
}  // namespace gameserver
