#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace gameserver::bench {

struct Request {
  const char* path = "";
  std::string body;  // JSON
  int kind = 0;      // the caller's label, kept with the request's latency
};

// A connection's i-th request.
using NextRequest = std::function<Request(std::size_t connection, std::size_t i)>;

struct LoadPlan {
  int port = 0;  // on 127.0.0.1
  std::size_t connections = 0;
  std::size_t requestsPerConnection = 0;
  std::size_t threads = 1;
  std::chrono::steady_clock::duration timeLimit{};  // from the first request; no request starts after it
  NextRequest next;                  // called only on the thread that holds the connection
  std::function<void()> onStart;     // once every connection is open, just before the first request
};

struct LoadOutcome {
  std::vector<double> latenciesMs;  // of every answered request
  std::vector<int> kinds;           // of the same requests
  std::size_t failures = 0;         // answers other than 200, and requests a closed connection lost
  double seconds = 0;               // from the first request to the last answer
};

// Opens the connections, then drives them closed-loop over keep-alive HTTP/1.1, each
// sending its next POST once the last is answered, from a few threads that each poll
// their share with epoll, spinning. A thread that slept for its answers (one per
// connection, or one waiting in epoll) would be woken by the server's send, on loopback
// on the server's CPU, which over a network it never would be. Understands answers
// framed by Content-Length, as both servers under test send them.
LoadOutcome drive_keep_alive(const LoadPlan& plan);

}  // namespace gameserver::bench
