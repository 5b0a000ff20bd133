#pragma once

#include "connection_limiter.hpp"
#include "http_front_state.hpp"

namespace gameserver {

// Serves one accepted connection until it closes, times out, or the front stops; call
// on `home`, the thread whose event loop the socket belongs to.
void start_session(IoSocket socket, HttpFront::State& front, IoThread& home,
                   ConnectionLimiter::Slot slot);

// Answers a connection past a cap with 503 and closes it.
void refuse_connection(IoSocket socket, const std::string& address, HttpFront::State& front);

// Closes the session if it is between requests; call on its thread.
void stop_session_when_idle(const std::shared_ptr<HttpSession>& session);

// Checks the deadlines of `thread`'s connections a few times a second, and which of them
// are slow, until the front has stopped and the last of them is gone.
void start_deadline_sweep(IoThread& thread, HttpFront::State& front);

}  // namespace gameserver
