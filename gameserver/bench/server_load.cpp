// Loopback load on the game server, per server core, against two echo-only floors in
// the same run: the game server's own HTTP front with a handler that returns the body,
// and the cpp-httplib thread-per-connection server it replaced.
//
// Each server runs in a process of its own pinned to --server-cores CPUs, with as many
// I/O threads as cores and a worker pool for the storage work (the httplib floor: one
// thread per connection, as it needs). The load comes from the other CPUs: a few client
// threads that each poll their share of the keep-alive connections, sending prebuilt
// bodies so the client stays cheap. By default one per server core: fewer do not keep up
// with the echo floor. They spin instead of sleeping in epoll: on loopback a client
// thread asleep is woken by the server's send, on the server's CPU. Throughput is given per
// server core, and as requests per CPU-second the server used (from /proc), with
// PostgreSQL's own processes counted when NEMBRIX_BENCH_PG_DIR or NEMBRIX_TEST_PG_DIR
// names its cluster directory; a client that cannot keep up shows as "busy" well below
// the core count. The game server logs every request to a file, as it does in production.
//
// Mixes: "mixed" lg/sg/countNewInbox in turn, "reads" lg/countNewInbox, "writes" sg;
// the mixed stream's latencies are also given for each command.
// Targets: both floors, SQLite, and PostgreSQL when NEMBRIX_BENCH_PG or NEMBRIX_TEST_PG
// names a database. Each runs at every count of connections per core given; PostgreSQL
// after all the others, so its background writes stay out of their runs (its checkpointer
// goes on for minutes: a run right after one on the same cluster has slower syncs).
// Bounded by request count and by time; only 127.0.0.1.
//
//   nembrix-server-load [--requests N] [--server-cores C] [--connections-per-core 16,64] [--workers W]
//                       [--client-threads T] [--targets echo-front,echo-httplib,sqlite,postgresql]
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sched.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "endpoints.hpp"
#include "http_front.hpp"
#include "http_server.hpp"
#include "keep_alive_load.hpp"
#include "postgres_storage.hpp"
#include "sqlite_storage.hpp"
#include "test_backups.hpp"
#include "test_postgres.hpp"

namespace {

using namespace gameserver;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr auto kTimeLimit = std::chrono::seconds(20);  // per target and mix

enum class Mix { Mixed, Reads, Writes };
constexpr Mix kMixes[] = {Mix::Mixed, Mix::Reads, Mix::Writes};
const char* mix_name(Mix mix) { return mix == Mix::Mixed ? "mixed" : mix == Mix::Reads ? "reads" : "writes"; }

// The commands the streams send, as labels of their requests.
enum Command { kLoad, kSave, kCount, kCommandCount };
constexpr const char* kCommandNames[kCommandCount] = {"lg", "sg", "countNewInbox"};

struct Latencies {
  double p50 = 0, p90 = 0, p99 = 0;  // milliseconds
};

Latencies latencies_of(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  auto at = [&](double p) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, std::size_t(p * ms.size()))]; };
  return {at(0.5), at(0.9), at(0.99)};
}

struct Result {
  std::string target;
  Mix mix = Mix::Mixed;
  std::size_t connectionsPerCore = 0;
  std::size_t requests = 0, failures = 0;
  double seconds = 0, cpuSeconds = 0, dbCpuSeconds = 0;
  Latencies all;
  Latencies byCommand[kCommandCount];
  double rps() const { return requests / seconds; }
};

std::string backup_text() {
  // A backup of the size the game sends: the compact record with skin and badge texts.
  std::string record = R"({"b12":120,"b101":0.0,"b102":0.0,"b103":0.0,"b144":3,"b146":3,"b148":true,"b149":true,)"
                       R"("b155":0,"b156":0,"b157":0,"b161":")";
  for (int i = 0; i < 40; ++i) record += "{\\\"skin" + std::to_string(i) + "\\\":1},";
  record += R"(","b163":"{}","b164":false})";
  return make_backup(record);
}

// The bodies one connection sends, built once so the client spends little per request.
class Stream {
 public:
  Stream(const std::string& id, const std::string& token, const std::string& backup)
      : load_(json{{"cmd", "lg"}, {"id", id}, {"tk", token}}.dump()),
        count_(json{{"command", "countNewInbox"}, {"pjId", 7}, {"id", id}, {"tk", token}}.dump()),
        savePrefix_(json{{"cmd", "sg"}, {"id", id}, {"d", backup}, {"pl", 0}, {"aV", 9}, {"tk", token}}.dump()) {
    savePrefix_.back() = ',';  // reopen the object for "vrs"
    savePrefix_ += "\"vrs\":";
  }

  bench::Request next(Mix mix, std::size_t i) {
    const std::size_t slot = mix == Mix::Mixed ? i % 3 : mix == Mix::Reads ? (i % 2 == 0 ? 0 : 2) : 1;
    if (slot == 0) return {kProfilePath, load_, kLoad};
    if (slot == 1) return {kProfilePath, savePrefix_ + std::to_string(version_++) + "}", kSave};
    return {kInboxPath, count_, kCount};
  }

 private:
  std::string load_, count_, savePrefix_;
  std::int64_t version_ = 1;
};

std::vector<int> allowed_cpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  sched_getaffinity(0, sizeof set, &set);
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  return cpus;
}

// Pins the calling thread, and every thread it starts from now on.
void pin(const std::vector<int>& cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (int cpu : cpus) CPU_SET(cpu, &set);
  if (sched_setaffinity(0, sizeof set, &set) != 0) std::perror("sched_setaffinity");
}

// The fields of /proc/PID/stat after the process name, from its state on; empty when it is gone.
std::istringstream stat_fields(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return std::istringstream(stat.empty() ? std::string() : stat.substr(stat.rfind(')') + 2));
}

// CPU seconds a process has used.
double process_cpu_seconds(pid_t pid) {
  auto fields = stat_fields(pid);
  std::string field;
  double ticks = 0;
  // utime and stime are the 12th and 13th fields from the state on.
  for (int i = 0; i < 13 && fields >> field; ++i)
    if (i >= 11) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The parent of a process; 0 when it is gone.
pid_t parent_of(pid_t pid) {
  auto fields = stat_fields(pid);
  std::string state;
  pid_t parent = 0;
  fields >> state >> parent;
  return parent;
}

// CPU seconds of a PostgreSQL cluster: its postmaster and every process it started
// (backends that exited meanwhile are not counted, so this errs low for short ones).
double cluster_cpu_seconds(const std::string& clusterDir) {
  if (clusterDir.empty()) return 0;
  // pg-test-cluster keeps the data directory under data/.
  std::ifstream pidFile(clusterDir + "/data/postmaster.pid");
  pid_t postmaster = 0;
  if (!(pidFile >> postmaster)) return 0;
  double seconds = process_cpu_seconds(postmaster);
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
    const pid_t pid = std::stoi(name);
    if (parent_of(pid) == postmaster) seconds += process_cpu_seconds(pid);
  }
  return seconds;
}

// A server in a child process pinned to its CPUs; it serves until this object goes.
class ServerChild {
 public:
  // `serve` binds, reports the port through the callback, and serves until stopped.
  using Serve =
      std::function<void(const std::function<void(int)>& ready, const std::function<void(std::function<void()>)>& onStop)>;

  // `name` becomes the process name (e.g. for `perf report --comm`).
  ServerChild(const std::string& name, const std::vector<int>& cpus, const Serve& serve) {
    int portPipe[2], stopPipe[2];
    if (pipe(portPipe) != 0 || pipe(stopPipe) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(portPipe[0]);
      close(stopPipe[1]);
      pin(cpus);
      prctl(PR_SET_NAME, name.substr(0, 15).c_str());
      int code = 0;
      try {
        run_child(serve, portPipe[1], stopPipe[0]);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "bench server: %s\n", e.what());
        code = 1;
      }
      _exit(code);
    }
    close(portPipe[1]);
    close(stopPipe[0]);
    stopFd_ = stopPipe[1];
    if (read(portPipe[0], &port_, sizeof port_) != sizeof port_) port_ = -1;
    close(portPipe[0]);
    if (port_ <= 0) throw std::runtime_error("the bench server did not start");
  }
  ~ServerChild() {
    close(stopFd_);  // the child's stop thread sees end of file
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  ServerChild(const ServerChild&) = delete;
  ServerChild& operator=(const ServerChild&) = delete;

  int port() const { return port_; }

  // CPU time all the child's threads used so far.
  double cpuSeconds() const { return process_cpu_seconds(pid_); }

 private:
  static void run_child(const Serve& serve, int portFd, int stopFd) {
    std::thread stopper;
    serve([portFd](int port) { (void)!write(portFd, &port, sizeof port); },
          [&stopper, stopFd](std::function<void()> stop) {
            stopper = std::thread([stopFd, stop] {
              char c;
              while (read(stopFd, &c, 1) > 0) {
              }
              stop();
            });
          });
    if (stopper.joinable()) stopper.join();
  }

  pid_t pid_ = -1;
  int port_ = -1;
  int stopFd_ = -1;
};

// The old front: cpp-httplib, one thread per connection, under the settings the game
// server ran it with.
ServerChild::Serve httplib_echo_server(int threads) {
  return [threads](auto& ready, auto& onStop) {
    httplib::Server server;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server.set_payload_max_length(128 * 1024);
    server.set_keep_alive_max_count(1000);
    server.set_keep_alive_timeout(5);
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    server.set_tcp_nodelay(true);
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, "application/json");
    };
    server.Post(kProfilePath, echo);
    server.Post(kInboxPath, echo);
    const int port = server.bind_to_any_port("127.0.0.1");
    onStop([&server] {
      while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      server.stop();
    });
    ready(port);
    server.listen_after_bind();
  };
}

// The game server's own front with a handler that returns the body, and nothing else.
ServerChild::Serve front_echo_server(HttpOptions options) {
  return [options](auto& ready, auto& onStop) {
    HttpFront front([](const HttpRequest& request, Respond respond) { respond(Reply{200, std::string(request.body)}); }, options);
    const int port = front.bind("127.0.0.1", 0);
    onStop([&front] { front.stop(); });
    ready(port);
    front.run();
  };
}

// The game server over `open()`'s storage, logging every request to `logPath`.
ServerChild::Serve game_server(HttpOptions options, std::function<std::unique_ptr<Storage>()> open,
                               std::string logPath) {
  return [=](auto& ready, auto& onStop) {
    auto storage = open();
    std::FILE* log = std::fopen(logPath.c_str(), "a");
    if (!log) throw std::runtime_error("cannot open " + logPath);
    {
      // Sign-up comes from one address, so "gn" is not limited here.
      Endpoints endpoints(*storage, TokenRules{}, {}, {1e9, 1e9});
      HttpOptions logged = options;
      logged.log = log;
      HttpServer server(endpoints, logged);
      const int port = server.bind("127.0.0.1", 0);
      onStop([&server] { server.stop(); });
      ready(port);
      server.run();
    }
    std::fclose(log);
  };
}

struct Run {
  std::vector<int> serverCpus;
  std::size_t connections = 0;
  std::size_t connectionsPerCore = 0;
  std::size_t requests = 0;
  std::size_t clientThreads = 0;
  std::string backup;
  std::string clusterDir;  // PostgreSQL's, for its CPU time
};

Result drive(const std::string& target, Mix mix, const ServerChild& server, std::vector<Stream>& streams,
             const Run& run) {
  const std::string& clusterDir = target == "postgresql" ? run.clusterDir : std::string();
  bench::LoadPlan plan;
  plan.port = server.port();
  plan.connections = streams.size();
  plan.requestsPerConnection = run.requests / streams.size();
  plan.threads = run.clientThreads;
  plan.timeLimit = kTimeLimit;
  plan.next = [&](std::size_t connection, std::size_t i) { return streams[connection].next(mix, i); };
  double cpu0 = 0, db0 = 0;
  plan.onStart = [&] {
    cpu0 = server.cpuSeconds();
    db0 = cluster_cpu_seconds(clusterDir);
  };
  bench::LoadOutcome outcome = bench::drive_keep_alive(plan);

  Result result;
  result.target = target;
  result.mix = mix;
  result.requests = outcome.latenciesMs.size();
  result.failures = outcome.failures;
  result.seconds = outcome.seconds;
  result.cpuSeconds = server.cpuSeconds() - cpu0;
  result.dbCpuSeconds = cluster_cpu_seconds(clusterDir) - db0;
  result.all = latencies_of(outcome.latenciesMs);
  std::vector<double> byCommand[kCommandCount];
  for (std::size_t i = 0; i < outcome.kinds.size(); ++i) byCommand[outcome.kinds[i]].push_back(outcome.latenciesMs[i]);
  for (int k = 0; k < kCommandCount; ++k) result.byCommand[k] = latencies_of(std::move(byCommand[k]));
  return result;
}

// Profiles for every connection, each with a first backup so "lg" returns one.
std::vector<Stream> sign_up(int port, std::size_t connections, const std::string& backup) {
  std::vector<Stream> streams;
  httplib::Client client("127.0.0.1", port);
  for (std::size_t i = 0; i < connections; ++i) {
    auto res = client.Post(kProfilePath, json{{"cmd", "gn"}, {"id", "bench-" + std::to_string(i)}}.dump(),
                           "application/json");
    if (!res || res->status != 200) throw std::runtime_error("gn failed");
    const auto reply = json::parse(res->body);
    streams.emplace_back(reply["d"]["nId"], reply["d"]["tk"], backup);
    const auto first = streams.back().next(Mix::Writes, 0);
    client.Post(first.path, first.body, "application/json");
  }
  return streams;
}

void run_target(const std::string& target, const ServerChild::Serve& serve, bool signUp, const Run& run,
                std::vector<Result>& results) {
  // What earlier runs left to write goes to disk now, not in this run's syncs.
  ::sync();
  const ServerChild server("srv-" + target, run.serverCpus, serve);
  std::vector<Stream> streams;
  if (signUp) {
    streams = sign_up(server.port(), run.connections, run.backup);
  } else {
    for (std::size_t i = 0; i < run.connections; ++i) streams.emplace_back("123456789012", std::string(64, '0'), run.backup);
  }
  for (Mix mix : kMixes) {
    results.push_back(drive(target, mix, server, streams, run));
    results.back().connectionsPerCore = run.connectionsPerCore;
  }
}

std::vector<std::size_t> parse_counts(const std::string& text) {
  std::vector<std::size_t> counts;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) counts.push_back(std::stoul(item));
  return counts;
}

void print(const std::vector<Result>& results, int serverCores) {
  std::printf("%-12s %5s %-6s %8s %9s %10s %10s %5s %7s %7s %7s %7s %6s\n", "target", "c/core", "mix", "requests",
              "req/s", "req/s/core", "req/cpu-s", "busy", "p50 ms", "p90 ms", "p99 ms", "floor/x", "failed");
  for (const auto& r : results) {
    // The floor of the same mix and connections: the new front's echo.
    const auto floor = std::find_if(results.begin(), results.end(), [&](const Result& f) {
      return f.mix == r.mix && f.connectionsPerCore == r.connectionsPerCore;
    });
    const double cpu = r.cpuSeconds + r.dbCpuSeconds;
    std::printf("%-12s %5zu %-6s %8zu %9.0f %10.0f %10.0f %5.2f %7.3f %7.3f %7.3f %7.2f %6zu\n", r.target.c_str(),
                r.connectionsPerCore, mix_name(r.mix), r.requests, r.rps(), r.rps() / serverCores,
                cpu > 0 ? r.requests / cpu : 0.0, cpu / r.seconds, r.all.p50, r.all.p90, r.all.p99,
                floor->rps() / r.rps(), r.failures);
  }
  std::printf("req/cpu-s and busy count PostgreSQL's own processes for the postgresql rows\n\n");
  // Which command the mixed stream's tail comes from; the echo floors answer each alike.
  std::printf("%-12s %5s  mixed, by command: p50 / p90 / p99 ms\n", "target", "c/core");
  for (const auto& r : results) {
    if (r.mix != Mix::Mixed || r.target.rfind("echo", 0) == 0) continue;
    std::printf("%-12s %5zu ", r.target.c_str(), r.connectionsPerCore);
    for (int k = 0; k < kCommandCount; ++k)
      std::printf("  %s %.2f / %.2f / %.2f", kCommandNames[k], r.byCommand[k].p50, r.byCommand[k].p90,
                  r.byCommand[k].p99);
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t requests = 60000;
  int serverCores = 2;
  int workers = 0;  // 0: 8 per server core
  std::size_t clientThreads = 0;  // 0: one per server core
  std::vector<std::size_t> perCore = {16, 64};
  std::string targets = "echo-front,echo-httplib,sqlite,postgresql";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--requests") requests = std::stoul(argv[i + 1]);
    else if (flag == "--server-cores") serverCores = std::stoi(argv[i + 1]);
    else if (flag == "--connections-per-core") perCore = parse_counts(argv[i + 1]);
    else if (flag == "--workers") workers = std::stoi(argv[i + 1]);
    else if (flag == "--targets") targets = argv[i + 1];
    else if (flag == "--client-threads") clientThreads = std::stoul(argv[i + 1]);
  }
  if (workers <= 0) workers = 8 * serverCores;

  const auto cpus = allowed_cpus();
  if (static_cast<int>(cpus.size()) <= serverCores) {
    std::fprintf(stderr, "need more than %d CPUs: the clients run on the others\n", serverCores);
    return 1;
  }
  Run run;
  run.serverCpus.assign(cpus.end() - serverCores, cpus.end());
  pin(std::vector<int>(cpus.begin(), cpus.end() - serverCores));
  run.requests = requests;
  run.clientThreads = clientThreads > 0 ? clientThreads : static_cast<std::size_t>(serverCores);
  run.backup = backup_text();
  for (const char* name : {"NEMBRIX_BENCH_PG_DIR", "NEMBRIX_TEST_PG_DIR"})
    if (const char* dir = std::getenv(name); dir && *dir && run.clusterDir.empty()) run.clusterDir = dir;

  const auto dir = std::filesystem::temp_directory_path() / ("nembrix-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string log = (dir / "requests.log").string();
  const char* pg = std::getenv("NEMBRIX_BENCH_PG");
  if (!pg || !*pg) pg = std::getenv("NEMBRIX_TEST_PG");

  HttpOptions options;
  options.ioThreads = serverCores;
  options.threads = workers;
  options.log = nullptr;
  options.maxConnectionsPerAddress = 100000;  // every client is on loopback
  options.maxSlowRequestsPerAddress = 100000;

  auto wanted = [&](const char* target) { return ("," + targets + ",").find(std::string(",") + target + ",") != std::string::npos; };
  std::vector<Result> results;
  auto at = [&](std::size_t n) {
    run.connectionsPerCore = n;
    run.connections = n * static_cast<std::size_t>(serverCores);
  };
  for (const std::size_t n : perCore) {
    at(n);
    if (wanted("echo-front")) run_target("echo front", front_echo_server(options), false, run, results);
    if (wanted("echo-httplib"))
      run_target("echo httplib", httplib_echo_server(static_cast<int>(run.connections)), false, run, results);
    const std::string sqlitePath = (dir / ("bench-" + std::to_string(n) + ".db")).string();
    if (wanted("sqlite"))
      run_target("sqlite",
                 game_server(options, [&] { return std::make_unique<SqliteStorage>(sqlitePath, workers + serverCores); }, log), true,
                 run, results);
  }
  // Last: PostgreSQL goes on writing its checkpoints for minutes after a run, which
  // would slow the syncs of a SQLite run after it.
  if (pg && *pg && wanted("postgresql")) {
    for (const std::size_t n : perCore) {
      at(n);
      const std::string schema = create_test_schema(pg);
      const std::string url = std::string(pg) + " options='-csearch_path=" + schema + "'";
      run_target("postgresql",
                 game_server(options, [&] { return std::make_unique<PostgresStorage>(url, workers); }, log), true,
                 run, results);
      drop_test_schema(pg, schema);
    }
  }
  // The table by connection count, each count's targets in the order they ran.
  std::stable_sort(results.begin(), results.end(),
                   [](const Result& a, const Result& b) { return a.connectionsPerCore < b.connectionsPerCore; });
  std::filesystem::remove_all(dir);

  std::printf("server pinned to %d cores: %d I/O threads, %d workers; clients on %zu cores: %zu threads polling, never asleep\n"
              "keep-alive connections; loopback\n",
              serverCores, serverCores, workers, cpus.size() - serverCores, run.clientThreads);
  print(results, serverCores);
  return 0;
}
