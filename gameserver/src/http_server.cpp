#include "http_server.hpp"

#include <httplib.h>

#include <chrono>
#include <thread>

namespace gameserver {
namespace {

// Marks, per worker thread, that the current request went through an endpoint, so the
// generic logger only writes the requests the endpoints never saw.
thread_local bool loggedByEndpoint = false;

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

int HttpServer::bind(const std::string& address, int port) {
  if (port == 0) return server_->bind_to_any_port(address);
  return server_->bind_to_port(address, port) ? port : -1;
}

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
