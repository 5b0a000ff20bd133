#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "endpoints.hpp"
#include "http_server.hpp"
#include "test_database.hpp"

namespace gameserver {

using nlohmann::json;

// A game server on a free loopback port, in this process, over a fresh database.
class TestServer {
 public:
  explicit TestServer(Storage& storage, BackupLimits limits = {}, std::size_t maxBodyBytes = 128 * 1024);
  ~TestServer();

  int port() const { return port_; }
  // Posts a body as the game does; the raw result for transport checks.
  httplib::Result post(const std::string& path, const std::string& body,
                       const std::string& contentType = "application/json");
  // Posts JSON and returns the JSON reply of an HTTP 200 answer (a failed test otherwise).
  json call(const std::string& path, const json& body);

 private:
  Endpoints endpoints_;
  HttpServer server_;
  int port_ = -1;
  std::thread thread_;
  std::unique_ptr<httplib::Client> client_;
};

struct Player {
  std::string id;     // the numeric profile id, as the game keeps it
  std::string token;
};

// Suites on the storage itself: one fresh database per test, for each backend.
class StorageTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;

  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<Storage> storage_;
};

// The protocol suites: one fresh database and server per test, for each backend.
class ServerTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;
  void TearDown() override;

  Player gn(const std::string& platformId);
  json lg(const Player& p);
  json sg(const Player& p, const std::string& data, std::int64_t version);
  json inbox(const std::string& command, const Player& p, json extra = json::object());
  MessageKey message(std::optional<ProfileNumber> to, std::vector<Reward> rewards, std::int64_t timeMs,
                     const std::string& title = "hello");
  static std::string key(MessageKey k) { return std::to_string(k); }

  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<TestServer> server_;
};

std::string backend_name(const ::testing::TestParamInfo<std::string>& info);

}  // namespace gameserver
