#include "http_front.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <algorithm>
#include <thread>
#include <vector>

#include "http_front_state.hpp"
#include "http_session.hpp"

namespace gameserver {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

namespace {

unsigned hardware_threads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Accepts connections until the front stops, each on a strand of its own.
class Acceptor {
 public:
  explicit Acceptor(HttpFront::State& front) : front_(front), retry_(front.io) {}

  void accept() {
    front_.acceptor.async_accept(asio::make_strand(front_.io), [this](error_code ec, tcp::socket socket) {
      if (front_.stopping || !front_.acceptor.is_open()) return;
      if (ec) {
        // Out of file descriptors, most likely: wait a moment instead of spinning.
        retry_.expires_after(std::chrono::milliseconds(50));
        retry_.async_wait([this](error_code) {
          if (!front_.stopping) accept();
        });
        return;
      }
      admit(std::move(socket));
      accept();
    });
  }

 private:
  void admit(tcp::socket socket) {
    error_code ec;
    const auto peer = socket.remote_endpoint(ec);
    if (ec) return;  // gone already
    auto slot = front_.limiter.admit(peer.address().to_string());
    if (slot) start_session(std::move(socket), front_, std::move(slot));
    else refuse_connection(std::move(socket), front_);
  }

  HttpFront::State& front_;
  asio::steady_timer retry_;
};

}  // namespace

std::size_t worker_count(const HttpOptions& options) {
  return options.threads > 0 ? static_cast<std::size_t>(options.threads) : hardware_threads();
}

std::size_t io_thread_count(const HttpOptions& options) {
  return options.ioThreads > 0 ? static_cast<std::size_t>(options.ioThreads) : std::max(1u, hardware_threads() / 4);
}

HttpFront::State::State(HttpHandler handler_, HttpOptions options_)
    : handler(std::move(handler_)),
      options(options_),
      framing{options_.maxHeaderBytes, options_.maxBodyBytes},
      log(options_.log),
      limiter(options_.maxConnections, options_.maxConnectionsPerAddress),
      io(static_cast<int>(io_thread_count(options_))),
      acceptor(io) {}

void HttpFront::State::enter(HttpSession* session, std::weak_ptr<HttpSession> handle) {
  std::lock_guard lock(sessionsMutex);
  sessions.emplace(session, std::move(handle));
}

void HttpFront::State::leave(HttpSession* session) {
  std::lock_guard lock(sessionsMutex);
  sessions.erase(session);
}

HttpFront::HttpFront(HttpHandler handler, HttpOptions options)
    : state_(std::make_unique<State>(std::move(handler), options)) {}

HttpFront::~HttpFront() { stop(); }

RequestLog& HttpFront::log() { return state_->log; }

int HttpFront::bind(const std::string& address, int port) {
  error_code ec;
  const auto ip = asio::ip::make_address(address, ec);
  if (ec || port < 0 || port > 65535) return -1;
  auto& acceptor = state_->acceptor;
  const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  // A full-size queue: a burst of new connections (many players at once, or a load
  // balancer opening its pool) waits in it instead of being reset.
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    acceptor.close(ec);
    return -1;
  }
  return acceptor.local_endpoint().port();
}

bool HttpFront::run() {
  State& s = *state_;
  if (!s.acceptor.is_open()) return false;
  Acceptor acceptor(s);
  if (!s.stopping) acceptor.accept();
  std::vector<std::thread> threads;
  for (std::size_t i = 1; i < io_thread_count(s.options); ++i) threads.emplace_back([&s] { s.io.run(); });
  s.io.run();
  for (auto& t : threads) t.join();
  return true;
}

void HttpFront::stop() {
  State& s = *state_;
  if (s.stopping.exchange(true)) return;
  asio::post(s.io, [&s] {
    error_code ignored;
    s.acceptor.close(ignored);
    std::vector<std::shared_ptr<HttpSession>> open;
    {
      std::lock_guard lock(s.sessionsMutex);
      for (auto& [raw, handle] : s.sessions)
        if (auto session = handle.lock()) open.push_back(std::move(session));
    }
    // Each on its own strand; the ones answering a request close once it is out.
    for (auto& session : open) stop_session_when_idle(session);
  });
}

}  // namespace gameserver
