/*
 * Sets up the web client once at start, then leaves posting to the queue's routine. Requests
 * pushed before that wait in the queue, since the routine begins only in Start.
 */
#include "game/server/xeo_server_api.h"

#include "engine/core/context.h"
#include "engine/settings/setting_keys.h"
#include "engine/settings/settings.h"
#include "engine/web/url.h"

namespace game::XEOClientExample::XEOServer {

void XEOServerApi::Start() {
  context().DontDestroyOnLoad(gameObject());
  _projectId = serverType == ServerType::ServerProduct ? ProjectIdServerProduct : ProjectIdServerTest;
  _serverUrl = EndpointUrl();
  serverTimeout = RequestTimeout(*this, serverTimeout);
  // Comes last because the routine is handed the address and timeout worked out above.
  StartRoutine(_queueRequest.Pump(*this, _serverUrl, serverTimeout));
}

std::string XEOServerApi::EndpointUrl() const {
  return ServerEndpoint(*this, engine::setting::kGameServerProfileHost, kProfilePath);
}

std::string XEOServerApi::CountryLookupUrl() const {
  const std::string root = ServerEndpoint(*this, engine::setting::kCountryLookupHost, "/");
  if (root.empty()) return {};
  const auto* settings = context().GetSubsystem<engine::Settings>();
  const std::string token = settings ? settings->GetString(engine::setting::kCountryLookupToken) : std::string();
  // Encoding keeps the token a single query value: "a&b" is sent as "a%26b". Without settings the
  // value is left empty.
  return root + "?token=" + engine::UrlEncode(token);
}

void XEOServerApi::SendGetCountryCode(std::shared_ptr<WebRequestM> request) {
  if (!request) return;
  // Uses the timeout as Start left it.
  StartRoutine(_queueRequest.Get(*this, std::move(request), CountryLookupUrl(), serverTimeout));
}

void XEOServerApi::SendWebRequest(std::shared_ptr<WebRequestM> request) {
  _queueRequest.Push(std::move(request));
}

}  // namespace game::XEOClientExample::XEOServer
