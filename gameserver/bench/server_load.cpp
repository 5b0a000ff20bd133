// Loopback load on the game server: a mixed stream of "lg", "sg" and "countNewInbox"
// over keep-alive connections, against SQLite, PostgreSQL (when NEMBRIX_BENCH_PG or
// NEMBRIX_TEST_PG names a database) and a cpp-httplib handler that only echoes, all in
// one run and under the same connection settings. Our cost is the echo floor's
// throughput divided by ours. Bounded by request count and by time.
//
//   nembrix-server-load [--requests N] [--connections C]
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pqxx/pqxx>
#include <string>
#include <thread>
#include <vector>

#include "endpoints.hpp"
#include "http_server.hpp"
#include "postgres_storage.hpp"
#include "sqlite_storage.hpp"
#include "test_backups.hpp"

namespace {

using namespace gameserver;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr auto kTimeLimit = std::chrono::seconds(20);  // per target

struct Result {
  std::string name;
  double rps = 0;
  double p50 = 0, p90 = 0, p99 = 0;  // milliseconds
  std::size_t requests = 0;
  std::size_t failures = 0;
};

std::string backup_text() {
  // A backup of the size the game sends: the compact record with skin and badge texts.
  std::string record = R"({"b12":120,"b101":0.0,"b102":0.0,"b103":0.0,"b144":3,"b146":3,"b148":true,"b149":true,)"
                       R"("b155":0,"b156":0,"b157":0,"b161":")";
  for (int i = 0; i < 40; ++i) record += "{\\\"skin" + std::to_string(i) + "\\\":1},";
  record += R"(","b163":"{}","b164":false})";
  return make_backup(record);
}

struct Player {
  std::string id, token;
};

// The request stream one connection sends: lg, sg, countNewInbox in turn.
struct Stream {
  Player player;
  std::string backup;
  std::int64_t version = 1;
  std::pair<const char*, std::string> next(std::size_t i) {
    switch (i % 3) {
      case 0: return {kProfilePath, json{{"cmd", "lg"}, {"id", player.id}, {"tk", player.token}}.dump()};
      case 1:
        return {kProfilePath, json{{"cmd", "sg"}, {"id", player.id}, {"d", backup}, {"pl", 0}, {"aV", 9},
                                   {"vrs", version++}, {"tk", player.token}}
                                  .dump()};
      default:
        return {kInboxPath, json{{"command", "countNewInbox"}, {"pjId", 7}, {"id", player.id}, {"tk", player.token}}
                                .dump()};
    }
  }
};

Result drive(const std::string& name, int port, std::vector<Stream> streams, std::size_t requests) {
  std::vector<std::vector<double>> latencies(streams.size());
  std::atomic<std::size_t> failures{0};
  const auto deadline = Clock::now() + kTimeLimit;
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (std::size_t c = 0; c < streams.size(); ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      auto& mine = latencies[c];
      mine.reserve(requests / streams.size() + 1);
      for (std::size_t i = 0; i < requests / streams.size() && Clock::now() < deadline; ++i) {
        const auto [path, body] = streams[c].next(i);
        const auto t0 = Clock::now();
        auto res = client.Post(path, body, "application/json");
        const std::chrono::duration<double, std::milli> took = Clock::now() - t0;
        if (!res || res->status != 200) ++failures;
        mine.push_back(took.count());
      }
    });
  }
  for (auto& t : threads) t.join();
  const std::chrono::duration<double> wall = Clock::now() - start;

  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  auto pct = [&](double p) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, std::size_t(p * all.size()))]; };
  return {name, all.size() / wall.count(), pct(0.50), pct(0.90), pct(0.99), all.size(), failures};
}

Result run_echo(int threads, std::size_t requests, const std::vector<Stream>& streams, std::FILE* devnull) {
  httplib::Server server;
  configure_http(server, {128 * 1024, threads, devnull});
  auto echo = [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.body, "application/json"); };
  server.Post(kProfilePath, echo);
  server.Post(kInboxPath, echo);
  const int port = bind_http(server, "127.0.0.1", 0);
  std::thread t([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto result = drive("echo floor", port, streams, requests);
  server.stop();
  t.join();
  return result;
}

Result run_storage(const std::string& name, Storage& storage, int threads, std::size_t requests,
                   std::vector<Stream> streams, std::FILE* devnull) {
  Endpoints endpoints(storage, 4, {});
  HttpServer server(endpoints, {128 * 1024, threads, devnull});
  const int port = server.bind("127.0.0.1", 0);
  std::thread t([&] { server.run(); });
  {
    httplib::Client client("127.0.0.1", port);
    for (std::size_t i = 0; i < streams.size(); ++i) {
      auto res = client.Post(kProfilePath, json{{"cmd", "gn"}, {"id", "bench-" + std::to_string(i)}}.dump(),
                             "application/json");
      const auto reply = json::parse(res->body);
      streams[i].player = {reply["d"]["nId"], reply["d"]["tk"]};
    }
  }
  auto result = drive(name, port, std::move(streams), requests);
  server.stop();
  t.join();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t requests = 30000;
  int connections = 2;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--requests") requests = std::stoul(argv[i + 1]);
    else if (flag == "--connections") connections = std::stoi(argv[i + 1]);
  }
  // cpp-httplib serves one keep-alive connection per thread: as many threads as connections.
  const int threads = connections;
  std::FILE* devnull = std::fopen("/dev/null", "w");

  const std::string backup = backup_text();
  std::vector<Stream> streams(static_cast<std::size_t>(connections));
  for (auto& s : streams) {
    s.player = {"123456789012", std::string(64, '0')};
    s.backup = backup;
  }

  std::vector<Result> results;
  results.push_back(run_echo(threads, requests, streams, devnull));

  const auto dir = std::filesystem::temp_directory_path() / ("nembrix-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    SqliteStorage sqlite((dir / "bench.db").string(), threads);
    results.push_back(run_storage("sqlite", sqlite, threads, requests, streams, devnull));
  }
  std::filesystem::remove_all(dir);

  const char* pg = std::getenv("NEMBRIX_BENCH_PG");
  if (!pg || !*pg) pg = std::getenv("NEMBRIX_TEST_PG");
  if (pg && *pg) {
    const std::string schema = "bench_" + std::to_string(::getpid());
    {
      pqxx::connection c(pg);
      pqxx::nontransaction n(c);
      n.exec0("CREATE SCHEMA " + n.quote_name(schema));
    }
    {
      PostgresStorage postgres(std::string(pg) + " options='-csearch_path=" + schema + "'", threads);
      results.push_back(run_storage("postgresql", postgres, threads, requests, streams, devnull));
    }
    pqxx::connection c(pg);
    pqxx::nontransaction n(c);
    n.exec0("DROP SCHEMA " + n.quote_name(schema) + " CASCADE");
  }

  std::printf("mixed lg/sg/countNewInbox, %d keep-alive connections, %d server threads, loopback\n", connections,
              threads);
  std::printf("%-12s %9s %12s %12s %8s %8s %8s %8s %6s\n", "target", "requests", "req/s", "req/s/thread", "p50 ms",
              "p90 ms", "p99 ms", "floor/x", "failed");
  const double floor = results.front().rps;
  for (const auto& r : results)
    std::printf("%-12s %9zu %12.0f %12.0f %8.3f %8.3f %8.3f %8.2f %6zu\n", r.name.c_str(), r.requests, r.rps,
                r.rps / threads, r.p50, r.p90, r.p99, r.rps > 0 ? floor / r.rps : 0.0, r.failures);
  std::fclose(devnull);
  return 0;
}
