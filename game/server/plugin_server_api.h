#pragma once
// The game server's plug-in (inbox) client: JSON requests sent one at a
// time in queue order, each given up after 3 s of real time. It opens once
// the profile sync has the player's profile id and token and has handled
// this run's restore step; requests queued before wait.

#include <memory>
#include <string>

#include "game/core/singleton_component.h"
#include "game/server/json_request_queue.h"

namespace game::XEOServerPlugins::Common {

/// One plug-in request and its outcome: the same record as the profile client's.
using WebRequest = WebRequestM;

/// Which server the client talks to.
enum class ServerType { ServerTest = 0, ServerProduct = 1 };

class XEOServerApi final : public Singleton<XEOServerApi> {
 public:
  /// The endpoint's path below the plug-in host setting.
  static constexpr const char* kPluginPath = "/xeo/api/res";
  static constexpr long ProjectIdServerTest = 7;
  static constexpr long ProjectIdServerProduct = 7;
  /// Seconds the client waits after its start before it looks for the profile.
  static constexpr float kStartDelaySeconds = 2;

  ServerType serverType = ServerType::ServerTest;
  /// Seconds of real time a request may take.
  float serverTimeout = 3;

  /// Queues the request; nothing is sent before the client has initialised.
  void SendWebRequest(std::shared_ptr<WebRequest> request);

  long ProjectId() const { return _projectId; }
  /// The player's profile id on the server.
  const std::string& ProfileId() const { return _profileId; }
  /// The profile is known and the queue runs.
  bool Initialized() const { return _initialized; }
  std::size_t queued() const { return _queueRequest.queued(); }
  bool busy() const { return _queueRequest.busy(); }

  void Start() override;

 private:
  engine::Routine IEStart();

  std::string _serverUrl;
  long _projectId = ProjectIdServerTest;
  std::string _profileId;
  bool _initialized = false;
  JsonRequestQueue _queueRequest{{"Request Timeout!", "Response Error: "}};
};

}  // namespace game::XEOServerPlugins::Common
