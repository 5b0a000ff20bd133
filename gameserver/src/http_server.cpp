#include "http_server.hpp"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <thread>

namespace gameserver {
namespace {

// Marks, per worker thread, that the current request went through an endpoint, so the
// generic logger only writes the requests the endpoints never saw.
thread_local bool loggedByEndpoint = false;

// The listening socket of each configured server, seen when httplib creates it.
thread_local int lastListenSocket = -1;

}  // namespace

void configure_http(httplib::Server& server, const HttpOptions& options) {
  const unsigned threads =
      options.threads > 0 ? static_cast<unsigned>(options.threads) : std::max(1u, std::thread::hardware_concurrency());
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server.set_payload_max_length(options.maxBodyBytes);
  // The game sends one request at a time per client; keep its connection for many.
  server.set_keep_alive_max_count(1000);
  server.set_keep_alive_timeout(5);
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_tcp_nodelay(true);
  server.set_socket_options([](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    lastListenSocket = sock;
  });
}

int bind_http(httplib::Server& server, const std::string& address, int port) {
  lastListenSocket = -1;
  const int bound = port == 0 ? server.bind_to_any_port(address) : (server.bind_to_port(address, port) ? port : -1);
  // httplib listens with a queue of 5, so a burst of new connections (many players at
  // once, or a load balancer opening its pool) gets some reset. Listening again on the
  // same socket only widens the queue.
  if (bound > 0 && lastListenSocket >= 0) ::listen(lastListenSocket, SOMAXCONN);
  return bound;
}

HttpServer::HttpServer(Endpoints& endpoints, HttpOptions options)
    : endpoints_(endpoints), options_(options), log_(options.log), server_(std::make_unique<httplib::Server>()) {
  configure_http(*server_, options_);

  auto route = [this](auto endpoint) {
    return [this, endpoint](const httplib::Request& req, httplib::Response& res) {
      const auto start = std::chrono::steady_clock::now();
      const Reply reply = (endpoints_.*endpoint)(req.get_header_value("Content-Type"), req.body);
      res.status = reply.httpStatus;
      res.set_content(reply.body, reply.httpStatus == 200 || reply.httpStatus == 500 ? "application/json"
                                                                                      : "text/plain");
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      log_.write(req.path, reply, took.count());
      loggedByEndpoint = true;
    };
  };
  server_->Post(kProfilePath, route(&Endpoints::profile));
  server_->Post(kInboxPath, route(&Endpoints::inbox));

  server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    if (!loggedByEndpoint) log_.writeTransport(req.path, res.status);
    loggedByEndpoint = false;
  });
}

HttpServer::~HttpServer() = default;

int HttpServer::bind(const std::string& address, int port) { return bind_http(*server_, address, port); }

bool HttpServer::run() {
  const bool served = server_->listen_after_bind();
  runEnded_ = true;
  return served;
}

void HttpServer::stop() {
  // httplib ignores a stop that comes before it is listening; wait until it is (or gave up).
  while (!server_->is_running() && !runEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server_->stop();
}

}  // namespace gameserver
