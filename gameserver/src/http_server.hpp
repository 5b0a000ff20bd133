#pragma once

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

#include "endpoints.hpp"
#include "request_log.hpp"

namespace httplib {
class Server;
}

namespace gameserver {

struct HttpOptions {
  std::size_t maxBodyBytes = 128 * 1024;
  int threads = 0;             // 0: one per hardware thread
  std::FILE* log = stderr;     // nullptr: no request log
};

// Applies the connection settings the game server runs with, so the benchmark's echo
// floor runs under the very same ones.
void configure_http(httplib::Server& server, const HttpOptions& options);

// Binds a configured server (port 0: any free port) with a full-size listen queue.
// Returns the port, or -1.
int bind_http(httplib::Server& server, const std::string& address, int port);

// The game server over HTTP: the two endpoints, nothing else.
class HttpServer {
 public:
  HttpServer(Endpoints& endpoints, HttpOptions options);
  ~HttpServer();

  // Binds; port 0 picks a free one. Returns the port, or -1 when binding failed.
  int bind(const std::string& address, int port);
  // Serves until stop(); returns false when it could not serve.
  bool run();
  // Safe from any thread; run() returns once requests in flight are answered.
  void stop();

 private:
  Endpoints& endpoints_;
  HttpOptions options_;
  RequestLog log_;
  std::unique_ptr<httplib::Server> server_;
  std::atomic<bool> runEnded_{false};
};

}  // namespace gameserver
