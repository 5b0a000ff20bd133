// The HTTP front under clients the game never is: slow, idle, huge, encoded, malformed,
// or simply too many. Each gets a clean answer or a closed connection, and the
// ordinary client beside them is still answered.
#include <atomic>
#include <fstream>
#include <future>
#include <thread>

#include "raw_client.hpp"
#include "server_process.hpp"
#include "test_backups.hpp"
#include "test_server.hpp"

namespace gameserver {
namespace {

using namespace std::chrono_literals;

class Front : public ::testing::Test {
 protected:
  void start(HttpOptions options = {}) {
    std::string skip;
    db_ = TestDatabase::create("sqlite", skip);
    storage_ = db_->open();
    endpoints_ = std::make_unique<Endpoints>(*storage_, TokenRules{3}, BackupLimits{}, GnLimits{1e6, 1e6});
    options.threads = 4;
    options.log = std::getenv("NEMBRIX_TEST_LOG") ? stderr : nullptr;
    server_ = std::make_unique<HttpServer>(*endpoints_, options);
    port_ = server_->bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->run(); });
  }
  void TearDown() override {
    if (!server_) return;
    server_->stop();
    thread_.join();
  }

  // A player's "lg", as raw bytes on a keep-alive connection.
  std::string loadRequest() {
    if (player_.id.empty()) {
      RawClient client(port_);
      client.send(http_post(kProfilePath, R"({"cmd":"gn","id":"front-device"})"));
      const auto reply = client.receive();
      EXPECT_TRUE(reply && reply->status == 200);
      const json d = json::parse(reply ? reply->body : "{}", nullptr, false)["d"];
      player_ = {d.value("nId", ""), d.value("tk", "")};
    }
    return http_post(kProfilePath, json{{"cmd", "lg"}, {"id", player_.id}, {"tk", player_.token}}.dump());
  }

  int port_ = -1;
  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<Endpoints> endpoints_;
  std::unique_ptr<HttpServer> server_;
  std::thread thread_;
  Player player_;
};

// A chunked body of `total` bytes in chunks of `chunk`, after its header.
std::string chunked_post(std::size_t total, std::size_t chunk, const std::string& headers = "") {
  std::string out = "POST /drovan/res HTTP/1.1\r\nHost: a\r\nContent-Type: application/json\r\n" + headers +
                    "Transfer-Encoding: chunked\r\n\r\n";
  char size[32];
  std::snprintf(size, sizeof size, "%zx\r\n", chunk);
  for (std::size_t sent = 0; sent < total; sent += chunk) out += size + std::string(chunk, 'x') + "\r\n";
  return out + "0\r\n\r\n";
}

struct FramingFault {
  const char* name;
  std::string bytes;
  int httpStatus;
};

TEST_F(Front, FramingFaultsAreAnsweredAndTheConnectionClosed) {
  start();
  const FramingFault faults[] = {
      {"10 MB chunked body", chunked_post(10'000'000, 64 * 1024), 413},
      {"chunked body just past the cap", chunked_post(129 * 1024, 1024), 413},
      {"gzip-encoded body", http_post(kProfilePath, gzip(R"({"cmd":"gn","id":"x"})"),
                                      "Content-Type: application/json\r\nContent-Encoding: gzip\r\n"), 415},
      {"deflate-encoded chunked body", chunked_post(100, 10, "Content-Encoding: deflate\r\n"), 415},
      {"Content-Length past the cap", http_post(kProfilePath, std::string(200 * 1024, 'x')), 413},
      {"10 MiB id", http_post(kProfilePath, R"({"cmd":"gn","id":")" + std::string(10 << 20, 'x') + "\"}"), 413},
      {"header past its cap", http_post(kProfilePath, "{}", "X-Filler: " + std::string(20 * 1024, 'y') + "\r\n"),
       431},
      {"not HTTP", "HELLO THERE\r\n\r\n", 400},
      {"gzip before chunked", chunked_post(100, 10, "Transfer-Encoding: gzip\r\n"), 501},
      {"gzip and chunked in one field",
       "POST /drovan/res HTTP/1.1\r\nHost: a\r\nContent-Type: application/json\r\n"
       "Transfer-Encoding: gzip, chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
       501},
      {"gzip alone", http_post(kProfilePath, "{}", "Content-Type: application/json\r\nTransfer-Encoding: gzip\r\n"),
       501},
      {"bad chunk size", "POST /drovan/res HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
  };
  for (const auto& fault : faults) {
    RawClient client(port_);
    client.send(fault.bytes);  // the server may stop reading early; its answer still comes
    const auto reply = client.receive();
    ASSERT_TRUE(reply) << fault.name;
    EXPECT_EQ(reply->status, fault.httpStatus) << fault.name;
    EXPECT_TRUE(reply->close) << fault.name;
    EXPECT_TRUE(client.closedWithin(5s)) << fault.name;
  }
  // And it goes on serving.
  RawClient client(port_);
  client.send(loadRequest());
  const auto reply = client.receive();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
}

TEST_F(Front, ChunkedPipelinedAndContinuedRequestsAreAnswered) {
  start();
  const std::string gn = R"({"cmd":"gn","id":"chunked-device"})";
  RawClient client(port_);
  // Chunked, in two chunks.
  client.send("POST /drovan/res HTTP/1.1\r\nHost: a\r\nContent-Type: application/json\r\n"
              "Transfer-Encoding: chunked\r\n\r\n5\r\n" + gn.substr(0, 5) + "\r\n" +
              [&] { char size[16]; std::snprintf(size, sizeof size, "%zx", gn.size() - 5); return std::string(size); }() +
              "\r\n" + gn.substr(5) + "\r\n0\r\n\r\n");
  auto reply = client.receive();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  const std::string id = json::parse(reply->body)["d"]["nId"];

  // Three requests in one write, answered in order on the same connection; a query
  // string does not change the route.
  client.send(http_post(kProfilePath, gn) + http_post("/nowhere", "{}") + http_post("/drovan/res?v=2", gn));
  for (const int status : {200, 404, 200}) {
    reply = client.receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, status);
    if (status == 200) {
      EXPECT_EQ(json::parse(reply->body)["d"]["nId"], id);
    }
  }

  // A client that waits for "100 Continue" before its body, as libcurl does for larger posts.
  client.send("POST /drovan/res HTTP/1.1\r\nHost: a\r\nContent-Type: application/json\r\nExpect: 100-continue\r\n"
              "Content-Length: " + std::to_string(gn.size()) + "\r\n\r\n");
  reply = client.receive();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 100);
  client.send(gn);
  reply = client.receive();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  EXPECT_FALSE(reply->close);
}

TEST_F(Front, ARequestMustArriveWholeWithinItsDeadline) {
  HttpOptions options;
  options.requestTimeout = 300ms;
  start(options);
  RawClient client(port_);
  // One byte every 50 ms: each read is quick, but the request as a whole is not.
  const std::string request = http_post(kProfilePath, std::string(1000, ' '));
  bool closed = false;
  for (std::size_t i = 0; i < request.size() && !closed; ++i) closed = !client.send(request.substr(i, 1)) || client.closedWithin(50ms);
  EXPECT_TRUE(closed) << "a trickling client was kept";
}

TEST_F(Front, IdleKeepAliveConnectionsAreClosed) {
  HttpOptions options;
  options.idleTimeout = 200ms;
  start(options);
  RawClient client(port_);
  client.send(loadRequest());
  const auto reply = client.receive();
  ASSERT_TRUE(reply);
  EXPECT_FALSE(reply->close);
  EXPECT_TRUE(client.closedWithin(10s));
  RawClient silent(port_);
  EXPECT_TRUE(silent.closedWithin(10s)) << "a connection that never speaks is dropped too";
}

struct Caps {
  const char* name;
  std::size_t total;
  std::size_t perAddress;
};

TEST_F(Front, ConnectionsPastACapAreRefusedAtOnce) {
  for (const Caps caps : {Caps{"per address", 100, 3}, Caps{"in all", 3, 100}}) {
    TearDown();
    HttpOptions options;
    options.maxConnections = caps.total;
    options.maxConnectionsPerAddress = caps.perAddress;
    start(options);
    const std::string request = loadRequest();  // over a connection of its own, closed since
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i) {
      held.push_back(std::make_unique<RawClient>(port_));
      held.back()->send(request);
      ASSERT_TRUE(held.back()->receive()) << caps.name;
    }
    RawClient extra(port_);
    const auto refused = extra.receive(5s);
    ASSERT_TRUE(refused) << caps.name;
    EXPECT_EQ(refused->status, 503) << caps.name;
    // The ones inside the cap go on, and a place that frees up is taken again.
    held[0]->send(request);
    EXPECT_TRUE(held[0]->receive()) << caps.name;
    held.pop_back();
    bool served = false;
    for (int attempt = 0; attempt < 50 && !served; ++attempt) {
      RawClient again(port_);
      again.send(request);
      const auto reply = again.receive(5s);
      served = reply && reply->status == 200;
      if (!served) std::this_thread::sleep_for(20ms);  // the server may not have seen the close yet
    }
    EXPECT_TRUE(served) << caps.name;
  }
}

// Slow clients of one address, trickling a request or never sending one, hold no more
// than its cap of slow requests: the next ones are refused with 503, while a keep-alive
// client of the same address and new fast requests are still served.
TEST_F(Front, SlowRequestsOfOneAddressPastItsCapAreRefused) {
  constexpr int kCap = 4;
  HttpOptions options;
  options.maxSlowRequestsPerAddress = kCap;
  options.requestTimeout = 60s;  // refusals come from the cap, not from a deadline
  options.idleTimeout = 60s;
  start(options);
  RawClient keptAlive(port_);
  keptAlive.send(loadRequest());
  ASSERT_TRUE(keptAlive.receive());

  std::vector<std::unique_ptr<RawClient>> slow;
  for (int i = 0; i < 2 * kCap; ++i) {
    slow.push_back(std::make_unique<RawClient>(port_));
    if (i % 2 == 0) slow.back()->send("POST /drovan/res HTTP/1.1\r\nHost: a\r\n");  // the rest never comes
  }
  // Refused by the deadline sweep, once a second has passed: look until they come, then
  // a while longer for any more.
  int refused = 0;
  std::vector<bool> answered(slow.size(), false);
  const auto look = [&](std::chrono::milliseconds each) {
    for (std::size_t i = 0; i < slow.size(); ++i) {
      if (answered[i]) continue;
      const auto reply = slow[i]->receive(each);
      if (!reply) continue;
      answered[i] = true;
      EXPECT_EQ(reply->status, 503);
      EXPECT_TRUE(reply->close);
      ++refused;
    }
  };
  for (const auto until = std::chrono::steady_clock::now() + 30s;
       refused < kCap && std::chrono::steady_clock::now() < until;)
    look(100ms);
  look(500ms);
  EXPECT_EQ(refused, kCap) << "those past the cap are refused, the others wait";
  keptAlive.send(loadRequest());
  const auto again = keptAlive.receive();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 200);
  RawClient fresh(port_);
  fresh.send(loadRequest());
  const auto served = fresh.receive();
  ASSERT_TRUE(served);
  EXPECT_EQ(served->status, 200) << "a fast request is no slow one";
}

// 64 clients sending one byte every 3 s and 64 that never speak hold no thread: an
// ordinary client's requests beside them are all answered, none waiting on theirs.
TEST_F(Front, SlowAndSilentClientsDoNotHoldUpOthers) {
  HttpOptions options;
  options.maxSlowRequestsPerAddress = 1000;  // all of them are served, slowly
  start(options);
  const std::string request = loadRequest();
  std::vector<std::unique_ptr<RawClient>> slow, silent;
  for (int i = 0; i < 64; ++i) {
    slow.push_back(std::make_unique<RawClient>(port_));
    silent.push_back(std::make_unique<RawClient>(port_));
  }
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    const std::string header = "POST /drovan/res HTTP/1.1\r\n";
    for (std::size_t byte = 0; !done && byte < header.size(); ++byte) {
      for (auto& c : slow) c->send(header.substr(byte, 1));
      for (int i = 0; i < 30 && !done; ++i) std::this_thread::sleep_for(100ms);
    }
  });
  RawClient client(port_);
  double slowest = 0;
  int answered = 0;
  const auto until = std::chrono::steady_clock::now() + 4s;  // past the slow clients' second byte
  while (std::chrono::steady_clock::now() < until) {
    const auto t0 = std::chrono::steady_clock::now();
    client.send(request);
    const auto reply = client.receive(5s);
    ASSERT_TRUE(reply && reply->status == 200) << "request " << answered << " was not answered";
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    ++answered;
    std::this_thread::sleep_for(20ms);
  }
  done = true;
  trickle.join();
  RecordProperty("slowest_ms", std::to_string(slowest));
  RecordProperty("answered", answered);
}

TEST_F(Front, AThousandKeepAliveClientsAreAllAnsweredAndTheNextOnesRefused) {
  constexpr int kClients = 1000;
  HttpOptions options;
  options.maxConnections = kClients;
  options.maxConnectionsPerAddress = 2 * kClients;
  options.maxSlowRequestsPerAddress = 2 * kClients;  // opening a thousand may take a while
  start(options);
  const std::string request = loadRequest();
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < kClients; ++i) clients.push_back(std::make_unique<RawClient>(port_));

  auto round = [&] {
    for (auto& c : clients) c->send(request);
    int answered = 0;
    for (auto& c : clients) {
      const auto reply = c->receive(20s);
      answered += reply && reply->status == 200;
    }
    return answered;
  };
  EXPECT_EQ(round(), kClients);
  for (int i = 0; i < 20; ++i) {
    RawClient past(port_);
    const auto refused = past.receive(5s);
    ASSERT_TRUE(refused) << "connection " << i << " past the cap";
    EXPECT_EQ(refused->status, 503);
  }
  EXPECT_EQ(round(), kClients);
}

Reply text_reply(std::string body) {
  Reply reply;
  reply.body = std::move(body);
  return reply;
}

// Replies settled on another thread (a sync, a worker) go out from there, so they wait
// neither for the connection's own thread nor for the others it holds, and the
// connection goes on to its next request once the answer is out. One of them is too
// big for the socket's buffer: its rest follows once the connection's thread is free.
TEST(FrontReplies, OneSettledElsewhereIsSentWhileTheConnectionsThreadIsBusy) {
  std::promise<Respond> later, laterBig;
  std::promise<void> holding, release;
  const auto released = release.get_future().share();
  HttpOptions options;
  options.ioThreads = 1;
  options.log = nullptr;
  HttpFront front(
      [&](const HttpRequest& request, Respond respond) {
        if (request.path == "/later") return later.set_value(std::move(respond));
        if (request.path == "/later-big") return laterBig.set_value(std::move(respond));
        if (request.path == "/now") return respond(text_reply("now"));
        holding.set_value();
        released.wait();  // holds the only I/O thread
        respond(text_reply("held"));
      },
      options);
  const int port = front.bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  std::thread serving([&] { front.run(); });

  RawClient waiting(port), holder(port);
  waiting.send(http_post("/later", "{}"));
  waiting.send(http_post("/later-big", "{}"));  // pipelined: read once the first is answered
  Respond reply = later.get_future().get();
  holder.send(http_post("/hold", "{}"));
  holding.get_future().wait();
  // Each reply's last copy goes with its thread: it holds the front's work, so a stop waits for it.
  std::thread([r = std::move(reply)] { r(text_reply("later")); }).join();
  const auto answer = waiting.receive(5s);
  release.set_value();
  // Expectations only from here on: the front must still be stopped and joined.
  EXPECT_TRUE(answer) << "the answer waited for the connection's thread";
  EXPECT_EQ(answer ? answer->body : "", "later");
  const auto held = holder.receive(5s);
  EXPECT_EQ(held ? held->body : "", "held");

  const std::string big(8 << 20, 'b');
  Respond replyBig = laterBig.get_future().get();
  std::thread([r = std::move(replyBig), &big] { r(text_reply(big)); }).join();
  const auto bigAnswer = waiting.receive(10s);
  EXPECT_EQ(bigAnswer ? bigAnswer->body.size() : 0, big.size());
  waiting.send(http_post("/now", "{}"));
  const auto next = waiting.receive(5s);
  EXPECT_EQ(next ? next->body : "", "now");

  front.stop();
  serving.join();
}

// Peak resident memory of a process, from /proc.
std::size_t peak_memory_bytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
  return 0;
}

TEST(FrontProcess, HugeAndEncodedBodiesLeaveTheServerSmall) {
  std::string skip;
  const auto db = TestDatabase::create("sqlite", skip);
  ServerProcess server({"--sqlite-path", db->settings().sqlitePath, "--threads", "4"}, {});
  const std::string bomb = gzip(std::string(20'000'000, '{'));
  const std::string bodies[] = {
      chunked_post(10'000'000, 256 * 1024),
      http_post(kProfilePath, bomb, "Content-Type: application/json\r\nContent-Encoding: gzip\r\n"),
      http_post(kProfilePath, R"({"cmd":"gn","id":")" + std::string(10 << 20, 'x') + "\"}"),
      chunked_post(10 << 20, 1 << 20),
  };
  for (int round = 0; round < 3; ++round) {
    for (const auto& body : bodies) {
      RawClient client(server.port());
      client.send(body);
      const auto reply = client.receive();
      ASSERT_TRUE(reply);
      EXPECT_GE(reply->status, 413);
    }
  }
  const std::size_t peak = peak_memory_bytes(server.pid());
  EXPECT_GT(peak, 0u);
  EXPECT_LT(peak, 100u << 20) << "peak resident memory " << (peak >> 20) << " MiB";
  RecordProperty("peak_mib", std::to_string(peak >> 20));
}

}  // namespace
}  // namespace gameserver
