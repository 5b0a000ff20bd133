#pragma once
// A first-in, first-out queue of JSON POSTs to one endpoint, sent one at a
// time by a routine of the owning component, each given up after a time-out
// of real time (a paused game must not hold the queue for ever).

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/server/web_request_m.h"

namespace game {

class JsonRequestQueue {
 public:
  /// How the owner's log names an outcome.
  struct LogTexts {
    const char* timeout;
    const char* error;
  };

  /// Runs as a request is posted; what it returns runs once that request has
  /// finished, before its callbacks.
  using ExchangeWatcher = std::function<std::function<void()>(const WebRequestM&)>;

  explicit JsonRequestQueue(LogTexts texts) : texts_(texts) {}

  void WatchExchanges(ExchangeWatcher watcher) { watcher_ = std::move(watcher); }

  /// Queues the request; it is posted once every earlier one has finished.
  void Push(std::shared_ptr<WebRequestM> request);
  /// Sends the queued requests to `url` for as long as `owner` runs it; the
  /// owner keeps this queue alive at least as long.
  engine::Routine Pump(engine::Component& owner, std::string url, float timeoutSeconds);
  /// One GET of `url` outside the queue (the queue waits while it runs); its
  /// reply body is also logged.
  engine::Routine Get(engine::Component& owner, std::shared_ptr<WebRequestM> request, std::string url,
                      float timeoutSeconds);

  std::size_t queued() const { return queue_.size(); }
  bool busy() const { return waiting_; }

 private:
  enum class Method { Post, Get };
  engine::Routine Exchange(engine::Component& owner, std::shared_ptr<WebRequestM> request, const std::string& url,
                           float timeoutSeconds, Method method);

  LogTexts texts_;
  ExchangeWatcher watcher_;
  std::deque<std::shared_ptr<WebRequestM>> queue_;
  bool waiting_ = false;
};

/// The endpoint below a host setting: empty when the host is empty, or not
/// https:// nor http:// to this machine (the token must not travel in the clear).
std::string ServerEndpoint(const engine::Component& owner, std::string_view hostSetting, std::string_view path);
/// The request time-out setting, or `fallback` without settings or with a value that is not a positive number.
float RequestTimeout(const engine::Component& owner, float fallback);

}  // namespace game
