#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "connection_limiter.hpp"
#include "http_front.hpp"
#include "request_framing.hpp"

namespace gameserver {

class HttpSession;

// What the acceptor and every connection of one front share.
struct HttpFront::State {
  State(HttpHandler handler, HttpOptions options);

  // The open connections, so a stop can reach the idle ones.
  void enter(HttpSession* session, std::weak_ptr<HttpSession> handle);
  void leave(HttpSession* session);

  HttpHandler handler;
  HttpOptions options;
  FramingLimits framing;
  RequestLog log;
  ConnectionLimiter limiter;
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor acceptor;
  std::atomic<bool> stopping{false};

  std::mutex sessionsMutex;
  std::unordered_map<HttpSession*, std::weak_ptr<HttpSession>> sessions;
};

}  // namespace gameserver
