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
  int threads = 0;          // worker threads for the storage work that may wait (0: one per hardware thread)
  std::FILE* log = stderr;  // nullptr: no request log
  int ioThreads = 0;        // threads on the sockets, which also run the reads that never wait (0: one per hardware thread)
  std::size_t maxHeaderBytes = 8 * 1024;
  std::chrono::milliseconds requestTimeout{10'000};  // from a request's first byte to its last
  std::chrono::milliseconds idleTimeout{5'000};      // a keep-alive connection waiting for its next request
  std::size_t maxConnections = 10'000;
  std::size_t maxConnectionsPerAddress = 256;
  // Connections from one address whose request (or first request) is still not in whole
  // a second after it began; past it, the next such one gets 503.
  std::size_t maxSlowRequestsPerAddress = 32;
};

// One request as the front read it off the wire.
struct HttpRequest {
  std::string_view method;
  std::string_view path;
  std::string_view contentType;
  std::string_view body;
  std::string_view clientAddress;
};

// Takes a request on the I/O thread that read it, so it must not wait: what may wait
// (a commit, a database across the network) it hands on, and the reply comes through
// `respond` once ready, from any thread. The request's views stay valid until then.
using HttpHandler = std::function<void(const HttpRequest&, Respond respond)>;

// The threads a server with these options runs: on the sockets, and for the storage work.
std::size_t io_thread_count(const HttpOptions& options);
std::size_t worker_count(const HttpOptions& options);

// An event-driven HTTP/1.1 server: a few I/O threads hold every connection (a
// connection costs no thread) and pass each request to the handler, which answers
// what needs no waiting at once and hands the rest on, so a slow commit never stalls
// the sockets. Refuses by itself what never reaches a handler:
// a malformed request (400), a body past its cap in any framing (413), an encoded body
// (415), a header past its cap (431), a transfer coding other than chunked (501), and a
// connection past a cap or a slow request past its address's cap (503).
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
