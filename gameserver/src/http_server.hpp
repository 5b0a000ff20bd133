#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "endpoints.hpp"
#include "http_front.hpp"

namespace gameserver {

// The game server over HTTP: the two endpoints, nothing else.
class HttpServer {
 public:
  HttpServer(Endpoints& endpoints, HttpOptions options);

  // Binds; port 0 picks a free one. Returns the port, or -1 when binding failed.
  int bind(const std::string& address, int port) { return front_.bind(address, port); }
  // Serves until stop(); returns false when it could not serve.
  bool run() { return front_.run(); }
  // Safe from any thread; run() returns once requests in flight are answered.
  void stop() { front_.stop(); }

 private:
  Answer answer(const HttpRequest& request);
  // Logs the reply with the time it took since `start`.
  Reply logged(std::string_view path, Reply reply, std::chrono::steady_clock::time_point start);

  Endpoints& endpoints_;
  HttpFront front_;
};

}  // namespace gameserver
