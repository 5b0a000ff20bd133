/*
 * Sends JSON requests over HTTP and reports each result through the request's own callbacks. Pump
 * takes at most one request a frame from the front of the queue while `waiting_` is clear. Both it
 * and Get run Exchange, which waits for the end or the time-out, then fills jsonResponse and calls
 * the success or the error callback. ServerEndpoint and RequestTimeout read a url and a time limit
 * from the settings.
 */
#include "game/server/json_request_queue.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/context.h"
#include "engine/settings/setting_keys.h"
#include "engine/settings/settings.h"
#include "engine/util/log.h"
#include "engine/web/url.h"
#include "engine/web/web_requests.h"

namespace game {

// A null request is dropped here, since Exchange dereferences the request unchecked.
void JsonRequestQueue::Push(std::shared_ptr<WebRequestM> request) {
  if (request) queue_.push_back(std::move(request));
}

engine::Routine JsonRequestQueue::Pump(engine::Component& owner, std::string url, float timeoutSeconds) {
  // A pump stopped in mid-exchange leaves the flag set; without this reset a new pump would skip
  // every frame.
  waiting_ = false;
  for (;;) {
    co_await engine::EndOfFrame{};
    if (waiting_ || queue_.empty()) continue;
    std::shared_ptr<WebRequestM> next = std::move(queue_.front());
    queue_.pop_front();
    // Exchange takes the url by reference; it stays valid because this coroutine's frame owns the
    // string and waits for the exchange to end.
    engine::Routine exchange = Exchange(owner, std::move(next), url, timeoutSeconds, Method::Post);
    co_await std::move(exchange);
  }
}

engine::Routine JsonRequestQueue::Get(engine::Component& owner, std::shared_ptr<WebRequestM> request, std::string url,
                                      float timeoutSeconds) {
  engine::Routine exchange = Exchange(owner, std::move(request), url, timeoutSeconds, Method::Get);
  co_await std::move(exchange);
}

engine::Routine JsonRequestQueue::Exchange(engine::Component& owner, std::shared_ptr<WebRequestM> request,
                                           const std::string& url, float timeoutSeconds, Method method) {
  waiting_ = true;
  const std::function<void()> finished = watcher_ ? watcher_(*request) : std::function<void()>{};
  engine::Context& context = owner.context();
  auto* web = context.GetSubsystem<engine::WebRequests>();
  std::shared_ptr<engine::WebRequest> post;
  if (web && !url.empty())
    post = method == Method::Post ? web->Post(url, request->jsonRequest, "application/json") : web->Get(url);
  const double sentAt = context.time.realtimeSinceStartup;
  while (post && !post->isDone()) {
    // With a limit of 10, a request sent at 100.0 is aborted on the first frame at 110.0 or later.
    if (context.time.realtimeSinceStartup - sentAt >= timeoutSeconds) {
      engine::log::Error("{}", texts_.timeout);
      post->Abort();
      break;
    }
    co_await engine::EndOfFrame{};
  }
  // Cleared before the watcher's function and the callbacks run, so code called from them sees
  // busy() as false.
  waiting_ = false;
  if (finished) finished();
  if (post && post->result() == engine::WebResult::Success) {
    request->jsonResponse = post->body();
    if (method == Method::Get) engine::log::Info("Response: {}", request->jsonResponse);
    if (request->callbackSuccess) request->callbackSuccess();
    co_return;
  }
  // There is no `post` without a web subsystem or with an empty url. The error text lands in
  // jsonResponse, so that field holds a reply body only on success.
  const std::string error = post ? post->error() : std::string("no server host");
  engine::log::Warning("{}{}", texts_.error, error);
  request->jsonResponse = error;
  if (request->callbackError) request->callbackError();
}

std::string ServerEndpoint(const engine::Component& owner, std::string_view hostSetting, std::string_view path) {
  const auto* settings = owner.context().GetSubsystem<engine::Settings>();
  std::string host = settings ? settings->GetString(hostSetting) : std::string();
  if (host.empty()) return {};
  if (!engine::IsHttpsOrLoopback(host)) {
    engine::log::Warning("{} must be https:// (or http:// to this machine); staying offline", hostSetting);
    return {};
  }
  while (host.ends_with('/')) host.pop_back();
  // Trailing slashes are gone by now, so a `path` that begins with one slash is joined by exactly
  // one.
  return host + std::string(path);
}

float RequestTimeout(const engine::Component& owner, float fallback) {
  const auto* settings = owner.context().GetSubsystem<engine::Settings>();
  const double seconds = settings ? settings->GetDouble(engine::setting::kGameServerRequestTimeout) : 0;
  // NaN or infinity would make the time-out test in Exchange never true, and zero would abort on
  // the first check, so such values give way to `fallback`.
  return std::isfinite(seconds) && seconds > 0 ? static_cast<float>(seconds) : fallback;
}

}  // namespace game
