#include "game/server/plugin_server_api.h"

#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/settings/setting_keys.h"
#include "game/core/data_manager.h"
#include "game/server/plugin_popup_manager.h"
#include "game/server/plugin_popups.h"
#include "game/server/profile_manager.h"

namespace game::XEOServerPlugins::Common {

void XEOServerApi::Start() {
  context().DontDestroyOnLoad(gameObject());
  // The loading popup shows while a request that asks for it is in flight.
  _queueRequest.WatchExchanges([this](const WebRequest& request) -> std::function<void()> {
    if (!request.showLoading) return {};
    auto* loading = PopupManager::Ins(context()).CreateInstance<PopupLoadingCtrl>();
    if (!loading) return {};
    loading->Open();
    engine::Ref<PopupLoadingCtrl> shown = loading;
    return [shown] {
      if (PopupLoadingCtrl* popup = shown.get()) popup->Close();
    };
  });
  StartRoutine(IEStart());
}

void XEOServerApi::SendWebRequest(std::shared_ptr<WebRequest> request) {
  _queueRequest.Push(std::move(request));
}

engine::Routine XEOServerApi::IEStart() {
  _initialized = false;
  co_await engine::WaitRealSeconds{kStartDelaySeconds};
  _serverUrl = ServerEndpoint(*this, engine::setting::kGameServerPluginHost, kPluginPath);
  // Offline (no usable host): the inbox stays closed.
  if (_serverUrl.empty()) co_return;
  _projectId = serverType == ServerType::ServerProduct ? ProjectIdServerProduct : ProjectIdServerTest;
  if (auto* device = context().GetSubsystem<engine::Device>()) _profileId = device->uniqueIdentifier();
  // The profile's version rule may keep the synced flag false on a one-device
  // install for ever: the gate is the profile sync's own readiness instead.
  while (!ProfileManager::Ins(context()).IsProfileReady()) co_await engine::WaitRealSeconds{1};
  _profileId = DataManager::LiveData()->userNumberID;
  co_await engine::EndOfFrame{};
  serverTimeout = RequestTimeout(*this, serverTimeout);
  StartRoutine(_queueRequest.Pump(*this, _serverUrl, serverTimeout));
  co_await engine::EndOfFrame{};
  _initialized = true;
}

}  // namespace game::XEOServerPlugins::Common
