#pragma once

#include <boost/asio/thread_pool.hpp>

#include <string>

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
  void answer(const HttpRequest& request, Respond respond);

  Endpoints& endpoints_;
  boost::asio::thread_pool workers_;  // for the storage work that may wait
  Offload toWorker_;
  HttpFront front_;  // last: its threads answer through everything above
};

}  // namespace gameserver
