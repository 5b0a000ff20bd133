/*
 * Runs a game server on a background thread and talks to it over HTTP from the test thread. SetUp
 * creates the database, opens storage on it and, for protocol suites, starts the server over that
 * storage. gn() obtains a player, whose id and token the other request helpers send back.
 * message() skips HTTP and writes straight to the storage the server reads.
 */
#include "test_server.hpp"

#include "auth.hpp"

namespace gameserver {

TestServer::TestServer(Storage& storage, BackupLimits limits, std::size_t maxBodyBytes)
    : endpoints_(storage, TokenRules{3}, limits), server_(endpoints_, {maxBodyBytes, 4, std::getenv("NEMBRIX_TEST_LOG") ? stderr : nullptr}) {
  // Port 0 asks the system for a free port. Binding comes before the thread starts, so the client
  // below gets the real number.
  port_ = server_.bind("127.0.0.1", 0);
  if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
  thread_ = std::thread([this] { server_.run(); });
  client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
  client_->set_keep_alive(true);
  client_->set_read_timeout(10, 0);
}

TestServer::~TestServer() {
  client_.reset();
  // stop() has to come before join(), which waits for run() to return.
  server_.stop();
  thread_.join();
}

httplib::Result TestServer::post(const std::string& path, const std::string& body, const std::string& contentType) {
  return client_->Post(path, body, contentType);
}

json TestServer::call(const std::string& path, const json& body) {
  auto result = post(path, body.dump());
  if (!result) {
    ADD_FAILURE() << "no reply: " << httplib::to_string(result.error());
    // ADD_FAILURE does not leave the function, so the caller goes on with a null JSON value.
    return json();
  }
  EXPECT_EQ(result->status, 200) << result->body;
  // With exceptions turned off, a malformed body gives a discarded value instead of a throw.
  return json::parse(result->body, nullptr, false);
}

void StorageTest::SetUp() {
  std::string skip;
  db_ = TestDatabase::create(GetParam(), skip);
  // GTEST_SKIP returns from SetUp, so storage_ stays null and the test body does not run.
  if (!db_) GTEST_SKIP() << skip;
  storage_ = db_->open();
}

void ServerTest::SetUp() {
  std::string skip;
  db_ = TestDatabase::create(GetParam(), skip);
  if (!db_) GTEST_SKIP() << skip;
  storage_ = db_->open();
  server_ = std::make_unique<TestServer>(*storage_);
}

void ServerTest::TearDown() {
  // Reverse order of SetUp: the server refers to the storage, and the storage uses the database
  // that db_ removes.
  server_.reset();
  storage_.reset();
  db_.reset();
}

Player ServerTest::gn(const std::string& platformId) {
  const json reply = server_->call(kProfilePath, {{"cmd", "gn"}, {"id", platformId}});
  Player p;
  if (reply.contains("d") && reply["d"].is_object()) {
    p.id = reply["d"].value("nId", "");
    p.token = reply["d"].value("tk", "");
  }
  EXPECT_FALSE(p.id.empty()) << reply.dump();
  return p;
}

json ServerTest::lg(const Player& p) { return server_->call(kProfilePath, {{"cmd", "lg"}, {"id", p.id}, {"tk", p.token}}); }

json ServerTest::sg(const Player& p, const std::string& data, std::int64_t version) {
  return server_->call(kProfilePath, {{"cmd", "sg"}, {"id", p.id}, {"d", data}, {"pl", 0}, {"aV", 9},
                                      {"vrs", version}, {"tk", p.token}});
}

json ServerTest::inbox(const std::string& command, const Player& p, json extra) {
  json body = {{"command", command}, {"pjId", 7}, {"id", p.id}, {"tk", p.token}};
  // An extra field replaces a default of the same name, so a test can send, say, another "tk".
  for (auto& [k, v] : extra.items()) body[k] = v;
  return server_->call(kInboxPath, body);
}

MessageKey ServerTest::message(std::optional<ProfileNumber> to, std::vector<Reward> rewards, std::int64_t timeMs,
                               const std::string& title) {
  NewMessage m;
  m.recipient = to;
  m.senderName = "Team";
  m.title = title;
  m.content = "text of " + title;
  m.rewards = std::move(rewards);
  m.timeMs = timeMs;
  const auto key = storage_->createMessage(m);
  EXPECT_TRUE(key.has_value());
  return key.value_or(0);
}

std::string backend_name(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace gameserver
