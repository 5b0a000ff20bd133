#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "reply.hpp"
#include "request_log.hpp"

namespace gameserver {

struct HttpOptions {
  std::size_t maxBodyBytes = 128 * 1024;
  int threads = 0;          // worker threads for the storage work (0: one per hardware thread)
  std::FILE* log = stderr;  // nullptr: no request log
  int ioThreads = 0;        // threads on the sockets (0: a quarter of the hardware threads, at least 1)
  std::size_t maxHeaderBytes = 8 * 1024;
  std::chrono::milliseconds requestTimeout{10'000};  // from a request's first byte to its last
  std::chrono::milliseconds idleTimeout{5'000};      // a keep-alive connection waiting for its next request
  std::size_t maxConnections = 10'000;
  std::size_t maxConnectionsPerAddress = 256;
};

// One request as the front read it off the wire.
struct HttpRequest {
  std::string_view method;
  std::string_view path;
  std::string_view contentType;
  std::string_view body;
  std::string_view clientAddress;
};

// Answers a request on the I/O thread that read it, so it must not wait: what may wait
// (a commit, a database across the network) it returns as the job for a worker. The
// request's views stay valid until the answer is out.
using HttpHandler = std::function<Answer(const HttpRequest&)>;

// The threads a front with these options runs: on the sockets, and for the storage work.
std::size_t io_thread_count(const HttpOptions& options);
std::size_t worker_count(const HttpOptions& options);

// An event-driven HTTP/1.1 server: a few I/O threads hold every connection (a
// connection costs no thread) and answer what needs no waiting; the rest goes to a
// worker pool, so a slow commit never stalls the sockets. Refuses by itself what never reaches a handler:
// a malformed request (400), a body past its cap in any framing (413), an encoded body
// (415), a header past its cap (431), and a connection past a cap (503).
class HttpFront {
 public:
  HttpFront(HttpHandler handler, HttpOptions options);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Binds; port 0 picks a free one. Returns the port, or -1 when binding failed.
  int bind(const std::string& address, int port);
  // Serves until stop(); returns false when it could not serve.
  bool run();
  // Safe from any thread, also before run(); run() returns once requests in flight are answered.
  void stop();

  RequestLog& log();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace gameserver
