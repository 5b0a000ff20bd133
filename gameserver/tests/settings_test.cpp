/*
 * Checks how load_settings builds one Settings value from command-line flags, environment
 * variables and an optional JSON file. A flag wins over the environment, which wins over the file,
 * and unusable input ends in a SettingsError. The PostgreSQL string is the exception, as it is
 * refused as a flag and must not appear in the error. Tests that need a file write it into the
 * directory of a temporary SQLite TestDatabase.
 */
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
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before load_settings opens it.
  std::ofstream(file) << R"({"port": 9001, "sqlite-path": "from-file.db", "tokens-kept": 2, "threads": 3})";

  // Port is set in all three places and ends as 9003 from the flag; threads is 5 from the
  // environment over 3 in the file. The flags also show both spellings, with a space and with an
  // equals sign.
  const Settings s = load_settings({"--config", file, "--port=9003"},
                                   {{"NEMBRIX_SERVER_PORT", "9002"}, {"NEMBRIX_SERVER_THREADS", "5"}});
  EXPECT_EQ(s.port, 9003);
  EXPECT_EQ(s.threads, 5);
  EXPECT_EQ(s.sqlitePath, "from-file.db");
  EXPECT_EQ(s.tokens.keep, 2);

  EXPECT_EQ(load_settings({}, {{"NEMBRIX_SERVER_CONFIG", file}}).port, 9001);
}

TEST(Settings, RefusesWhatItCannotUseWithoutEchoingValues) {
  // Besides bad values such as 70000, past the highest port 65535, this covers a flag without its
  // value, a stray word, and postgresql chosen without a connection string.
  const std::vector<std::vector<std::string>> bad = {
      {"--port", "http"}, {"--port", "70000"}, {"--storage", "mysql"}, {"--colour", "blue"},
      {"--threads", "-1"}, {"--tokens-kept", "0"}, {"--port"}, {"stray"}, {"--storage", "postgresql"},
  };
  for (const auto& args : bad) EXPECT_THROW(load_settings(args, {}), SettingsError) << ::testing::PrintToString(args);

  try {
    // Both flags are unacceptable, so whichever one is reported, the password must stay out of the
    // message.
    load_settings({"--storage", "nonsense", "--postgres-url", "password=hunter2"}, {});
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos);
  }
}

TEST(Settings, ThePostgresStringComesOnlyFromTheEnvironmentOrTheFile) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--postgres-url", "password=hunter2"},
                                              std::vector<std::string>{"--postgres-url=password=hunter2"}}) {
    try {
      load_settings(args, {});
      FAIL() << "the flag was taken";
    } catch (const SettingsError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.find("hunter2"), std::string::npos) << what;
      EXPECT_NE(what.find("NEMBRIX_SERVER_POSTGRES_URL"), std::string::npos) << "says where it goes: " << what;
    }
  }
  std::string skip;
  const auto dir = TestDatabase::create("sqlite", skip);
  const std::string file = (dir->directory() / "server.json").string();
  std::ofstream(file) << R"({"storage": "postgresql", "postgres-url": "host=db password=from-file"})";
  EXPECT_EQ(load_settings({"--config", file}, {}).postgresUrl, "host=db password=from-file");
  // The environment's string replaces the one from the file whole; the two are not merged.
  EXPECT_EQ(load_settings({"--config", file}, {{"NEMBRIX_SERVER_POSTGRES_URL", "host=env"}}).postgresUrl, "host=env");
}

TEST(Settings, TheFrontsLimitsAreSettings) {
  const Settings s = load_settings({"--max-connections=50", "--request-timeout-ms", "250", "--gn-per-minute-per-id=2"},
                                   {{"NEMBRIX_SERVER_MAX_CONNECTIONS_PER_ADDRESS", "7"},
                                    {"NEMBRIX_SERVER_IDLE_TIMEOUT_MS", "900"},
                                    {"NEMBRIX_SERVER_MAX_SLOW_REQUESTS_PER_ADDRESS", "3"}});
  const HttpOptions http = s.http(nullptr);
  EXPECT_EQ(http.maxConnections, 50u);
  EXPECT_EQ(http.maxConnectionsPerAddress, 7u);
  EXPECT_EQ(http.maxSlowRequestsPerAddress, 3u);
  EXPECT_EQ(http.requestTimeout.count(), 250);
  EXPECT_EQ(http.idleTimeout.count(), 900);
  EXPECT_EQ(s.gn.perMinutePerId, 2);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--max-connections", "0"},
                                              std::vector<std::string>{"--request-timeout-ms", "soon"},
                                              std::vector<std::string>{"--gn-per-minute-per-address", "-1"}})
    EXPECT_THROW(load_settings(args, {}), SettingsError) << ::testing::PrintToString(args);
  try {
    load_settings({}, {{"NEMBRIX_SERVER_PORT", "http"}});
    FAIL() << "a bad port from the environment was taken";
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("NEMBRIX_SERVER_PORT"), std::string::npos) << "names it as set: " << e.what();
  }
}

}  // namespace
}  // namespace gameserver
