/*
 * Listens for TCP connections and spreads them over a set of I/O threads. bind() has to succeed
 * before run(), which lends its calling thread to the first IoThread, starts a thread for each of
 * the others and returns when all their loops have ended. Accepting happens on the first thread;
 * each admitted socket is then posted to its home thread, where its session starts. stop() sets
 * the shared stopping flag and posts the closing work to the threads that own the acceptor and the
 * sessions.
 */
#include "http_front.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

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

// hardware_concurrency may return 0 when the count is unknown.
unsigned hardware_threads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Accepts connections until the front stops, handing them to the I/O threads in turn.
class Acceptor {
 public:
  explicit Acceptor(HttpFront::State& front) : front_(front), retry_(front.acceptor.get_executor()) {}

  void accept() {
    IoThread& home = front_.nextThread();
    // The new socket belongs to home's io, but this handler runs on the acceptor's executor, so
    // accepting and the retry timer stay on the first thread.
    front_.acceptor.async_accept(home.io, [this, &home](error_code ec, IoSocket socket) {
      // Returning without another accept() is what ends the accept loop.
      if (front_.stopping || !front_.acceptor.is_open()) return;
      if (ec) {
        // Out of file descriptors, most likely: wait a moment instead of spinning.
        retry_.expires_after(std::chrono::milliseconds(50));
        retry_.async_wait([this](error_code) {
          if (!front_.stopping) accept();
        });
        return;
      }
      admit(std::move(socket), home);
      accept();
    });
  }

 private:
  void admit(IoSocket socket, IoThread& home) {
    error_code ec;
    const auto peer = socket.remote_endpoint(ec);
    if (ec) return;  // gone already
    const std::string address = peer.address().to_string();
    auto slot = front_.limiter.admit(address);
    // Without a slot the connection is refused from here and no session is started.
    if (!slot) return refuse_connection(std::move(socket), address, front_);
    // Started on its own thread, which alone touches it from then on.
    asio::post(home.io, [this, &home, socket = std::move(socket), slot = std::move(slot)]() mutable {
      start_session(std::move(socket), front_, home, std::move(slot));
    });
  }

  HttpFront::State& front_;
  asio::steady_timer retry_;
};

std::vector<std::unique_ptr<IoThread>> make_threads(std::size_t count) {
  std::vector<std::unique_ptr<IoThread>> threads;
  for (std::size_t i = 0; i < count; ++i) threads.push_back(std::make_unique<IoThread>());
  return threads;
}

}  // namespace

std::size_t worker_count(const HttpOptions& options) {
  return options.threads > 0 ? static_cast<std::size_t>(options.threads) : hardware_threads();
}

std::size_t io_thread_count(const HttpOptions& options) {
  return options.ioThreads > 0 ? static_cast<std::size_t>(options.ioThreads) : hardware_threads();
}

// The acceptor uses the first thread's io, so the threads must exist before it. io_thread_count()
// is at least 1, so front() has an element.
HttpFront::State::State(HttpHandler handler_, HttpOptions options_)
    : handler(std::move(handler_)),
      options(options_),
      framing{options_.maxHeaderBytes, options_.maxBodyBytes},
      log(options_.log),
      limiter(options_.maxConnections, options_.maxConnectionsPerAddress, options_.maxSlowRequestsPerAddress),
      threads(make_threads(io_thread_count(options_))),
      acceptor(threads.front()->io) {}

// A tenth of the shorter timeout, kept within 5 to 250 ms: 1 s gives 100 ms, 20 ms gives 5 and 10
// s gives 250.
std::chrono::milliseconds HttpFront::State::sweepInterval() const {
  const auto shortest = std::min(options.requestTimeout, options.idleTimeout);
  return std::clamp(shortest / 10, std::chrono::milliseconds(5), std::chrono::milliseconds(250));
}

// The weak handle keeps no session alive; the raw pointer as key lets leave() erase the entry
// without needing a live handle.
void IoThread::enter(HttpSession* session, std::weak_ptr<HttpSession> handle) {
  std::lock_guard lock(sessionsMutex_);
  sessions_.emplace(session, std::move(handle));
}

void IoThread::leave(HttpSession* session) {
  std::lock_guard lock(sessionsMutex_);
  sessions_.erase(session);
}

// The lock is released before the caller walks the result, so a session may call leave()
// meanwhile, and the shared handles keep each one alive until then.
std::vector<std::shared_ptr<HttpSession>> IoThread::open() {
  std::vector<std::shared_ptr<HttpSession>> out;
  std::lock_guard lock(sessionsMutex_);
  out.reserve(sessions_.size());
  for (auto& [raw, handle] : sessions_)
    if (auto session = handle.lock()) out.push_back(std::move(session));
  return out;
}

HttpFront::HttpFront(HttpHandler handler, HttpOptions options)
    : state_(std::make_unique<State>(std::move(handler), options)) {}

HttpFront::~HttpFront() { stop(); }

RequestLog& HttpFront::log() { return state_->log; }

// Returns the bound port, or -1 on failure. Each step runs only if the one before it succeeded, so
// the first error reaches the check at the end.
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
  // With port 0 the system picks a free one, so the answer is read back from the socket.
  return acceptor.local_endpoint().port();
}

bool HttpFront::run() {
  State& s = *state_;
  if (!s.acceptor.is_open()) return false;
  // Pending handlers point to this local, so it must outlive the loops; the joins below ensure
  // that.
  Acceptor acceptor(s);
  if (!s.stopping) acceptor.accept();
  for (auto& thread : s.threads) start_deadline_sweep(*thread, s);
  std::vector<std::thread> others;
  for (std::size_t i = 1; i < s.threads.size(); ++i) others.emplace_back([&io = s.threads[i]->io] { io.run(); });
  s.threads.front()->io.run();
  for (auto& t : others) t.join();
  return true;
}

void HttpFront::stop() {
  State& s = *state_;
  // Only the first call does the work; the destructor calls stop() again after an explicit one.
  if (s.stopping.exchange(true)) return;
  // Posted because the acceptor is used on its own thread; stop() itself returns without waiting
  // for the close.
  asio::post(s.acceptor.get_executor(), [&s] {
    error_code ignored;
    s.acceptor.close(ignored);
  });
  // Each thread closes its idle connections; the ones answering a request close once it is out.
  for (auto& thread : s.threads)
    asio::post(thread->io, [&thread = *thread] {
      for (auto& session : thread.open()) stop_session_when_idle(session);
    });
}

}  // namespace gameserver
