#include "game/server/xeo_server_api.h"

#include "engine/core/context.h"
#include "engine/settings/setting_keys.h"

namespace game::XEOClientExample::XEOServer {

void XEOServerApi::Start() {
  context().DontDestroyOnLoad(gameObject());
  _projectId = serverType == ServerType::ServerProduct ? ProjectIdServerProduct : ProjectIdServerTest;
  _serverUrl = EndpointUrl();
  serverTimeout = RequestTimeout(*this, serverTimeout);
  StartRoutine(_queueRequest.Pump(*this, _serverUrl, serverTimeout));
}

std::string XEOServerApi::EndpointUrl() const {
  return ServerEndpoint(*this, engine::setting::kGameServerProfileHost, kProfilePath);
}

void XEOServerApi::SendWebRequest(std::shared_ptr<WebRequestM> request) {
  _queueRequest.Push(std::move(request));
}

}  // namespace game::XEOClientExample::XEOServer
