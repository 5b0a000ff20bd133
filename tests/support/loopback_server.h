#pragma once
// An HTTP server on 127.0.0.1 (a free port) for the tests that talk to the
// web, and a helper that steps the game until a request is answered.

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/test_app.h"

namespace nembrix::testing {

// Its handlers run on the server's threads until it stops: declare it after whatever they
// touch, so that it is destroyed (and stopped) first.
class LoopbackServer {
 public:
  LoopbackServer() = default;
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& server() { return server_; }

  /// Binds a free port and serves on a thread; routes must be added before.
  void Start() {
    // One request a connection: a client's idle kept-alive connection would hold Stop for the keep-alive time-out.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

/// A peer that takes every request and answers none (until it is destroyed).
class SilentPeer {
 public:
  SilentPeer() {
    peer_.server().Get(".*", [this](const httplib::Request&, httplib::Response& res) {
      while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.set_content("{}", "application/json");
    });
    peer_.Start();
  }
  ~SilentPeer() {
    stopping_ = true;
    peer_.Stop();
  }
  std::string url(const std::string& path) const { return peer_.url(path); }

 private:
  std::atomic<bool> stopping_ = false;
  LoopbackServer peer_;
};

/// Answers with `size` bytes made as they are sent, so a reply of any size
/// costs the peer no memory; its length is announced unless `chunked`.
/// `sent` counts the bytes the client took.
inline void StreamReply(httplib::Response& res, std::size_t size, bool chunked, std::atomic<std::size_t>& sent) {
  const std::string piece(64 * 1024, 'x');
  auto write = [piece, size, &sent](std::size_t offset, httplib::DataSink& sink) {
    const std::size_t n = std::min(size - offset, piece.size());
    if (!sink.write(piece.data(), n)) return false;
    sent += n;
    return true;
  };
  if (!chunked) {
    res.set_content_provider(size, "application/json",
                             [write](std::size_t offset, std::size_t, httplib::DataSink& sink) { return write(offset, sink); });
    return;
  }
  res.set_chunked_content_provider("application/json", [write, size](std::size_t offset, httplib::DataSink& sink) {
    if (offset >= size) {
      sink.done();
      return true;
    }
    return write(offset, sink);
  });
}

/// Steps frames until `done` holds, for at most 60 s of real time.
// The bound only stops a hung test: sanitizer builds on a loaded machine take far
// longer than a phone to step a whole game through its start-up.
inline bool StepUntil(TestApp& t, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    t.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace nembrix::testing
