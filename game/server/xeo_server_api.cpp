#include "game/server/xeo_server_api.h"

#include "engine/core/context.h"
#include "engine/settings/setting_keys.h"
#include "engine/settings/settings.h"
#include "engine/util/log.h"
#include "engine/web/url.h"
#include "engine/web/web_requests.h"

namespace game::XEOClientExample::XEOServer {

void XEOServerApi::Start() {
  context().DontDestroyOnLoad(gameObject());
  _projectId = serverType == ServerType::ServerProduct ? ProjectIdServerProduct : ProjectIdServerTest;
  _serverUrl = EndpointUrl();
  StartRoutine(Pump());
}

std::string XEOServerApi::EndpointUrl() const {
  const auto* settings = context().GetSubsystem<engine::Settings>();
  std::string host = settings ? settings->GetString(engine::setting::kGameServerProfileHost) : std::string();
  if (host.empty()) return {};
  // The backup and its token must not travel in the clear.
  if (!engine::IsHttpsOrLoopback(host)) {
    engine::log::Warning("The profile host must be https:// (or http:// to this machine); staying offline");
    return {};
  }
  while (host.ends_with('/')) host.pop_back();
  return host + kProfilePath;
}

void XEOServerApi::SendWebRequest(std::shared_ptr<WebRequestM> request) {
  if (request) _queueRequest.push_back(std::move(request));
}

engine::Routine XEOServerApi::Pump() {
  _waitServerResponse = false;
  for (;;) {
    co_await engine::EndOfFrame{};
    if (_waitServerResponse || _queueRequest.empty()) continue;
    std::shared_ptr<WebRequestM> next = std::move(_queueRequest.front());
    _queueRequest.pop_front();
    engine::Routine exchange = Exchange(std::move(next));
    co_await std::move(exchange);
  }
}

engine::Routine XEOServerApi::Exchange(std::shared_ptr<WebRequestM> request) {
  _waitServerResponse = true;
  auto* web = context().GetSubsystem<engine::WebRequests>();
  std::shared_ptr<engine::WebRequest> post;
  if (web && !_serverUrl.empty())
    post = web->Post(_serverUrl, request->jsonRequest, "application/json");
  // Real time: a paused game (time scale 0) must not hold the queue for ever.
  const double sentAt = context().time.realtimeSinceStartup;
  while (post && !post->isDone()) {
    if (context().time.realtimeSinceStartup - sentAt >= serverTimeout) {
      engine::log::Error("Request timeout!");
      post->Abort();
      break;
    }
    co_await engine::EndOfFrame{};
  }
  _waitServerResponse = false;
  if (post && post->result() == engine::WebResult::Success) {
    request->jsonResponse = post->body();
    if (request->callbackSuccess) request->callbackSuccess();
    co_return;
  }
  const std::string error = post ? post->error() : std::string("no profile server");
  engine::log::Warning("RspError: {}", error);
  request->jsonResponse = error;
  if (request->callbackError) request->callbackError();
}

}  // namespace game::XEOClientExample::XEOServer
