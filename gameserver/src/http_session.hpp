#pragma once

#include <boost/asio/ip/tcp.hpp>

#include "connection_limiter.hpp"
#include "http_front_state.hpp"

namespace gameserver {

// Serves one accepted connection until it closes, times out, or the front stops.
void start_session(boost::asio::ip::tcp::socket socket, HttpFront::State& front, ConnectionLimiter::Slot slot);

// Answers a connection past a cap with 503 and closes it.
void refuse_connection(boost::asio::ip::tcp::socket socket, HttpFront::State& front);

// Lets the session close once it is between requests, on its own strand.
void stop_session_when_idle(const std::shared_ptr<HttpSession>& session);

}  // namespace gameserver
