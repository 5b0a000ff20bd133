#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "connection_limiter.hpp"
#include "http_front.hpp"
#include "request_framing.hpp"

namespace gameserver {

class HttpSession;

// A connection's socket, bound by its type to its I/O thread's event loop: Beast and Asio
// then copy and drop no type-erased executor at every read and write.
using IoSocket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, boost::asio::io_context::executor_type>;

// One I/O thread with the connections it holds. Each thread runs its own event loop,
// so a connection's work never contends with another thread's, and needs no strand.
struct IoThread {
  IoThread() : io(1), sweep(io) {}

  // The open connections, for the deadline sweep and for a stop. A connection
  // leaves from whichever thread drops it last, hence the lock.
  void enter(HttpSession* session, std::weak_ptr<HttpSession> handle);
  void leave(HttpSession* session);
  std::vector<std::shared_ptr<HttpSession>> open();

  boost::asio::io_context io;
  boost::asio::steady_timer sweep;  // closes the connections past their deadline, a few times a second

 private:
  std::mutex sessionsMutex_;
  std::unordered_map<HttpSession*, std::weak_ptr<HttpSession>> sessions_;
};

// What the acceptor and every connection of one front share.
struct HttpFront::State {
  State(HttpHandler handler, HttpOptions options);

  // The thread for the next connection, in turn.
  IoThread& nextThread() { return *threads[next++ % threads.size()]; }
  // How often each thread checks its connections' deadlines: a small part of the
  // shortest time-out, so none runs much past its time.
  std::chrono::milliseconds sweepInterval() const;

  HttpHandler handler;
  HttpOptions options;
  FramingLimits framing;
  RequestLog log;
  ConnectionLimiter limiter;
  std::vector<std::unique_ptr<IoThread>> threads;  // the first also accepts
  boost::asio::ip::tcp::acceptor acceptor;
  std::atomic<bool> stopping{false};
  std::atomic<std::size_t> next{0};
};

}  // namespace gameserver
