#pragma once
// The profile server's web client: a first-in, first-out queue of JSON
// requests posted one at a time, each given up after 3 s of real time. It
// knows nothing of the commands; it only moves JSON texts.

#include <memory>
#include <string>

#include "game/core/singleton_component.h"
#include "game/server/json_request_queue.h"

namespace game::XEOClientExample::XEOServer {

/// Which server the client talks to.
enum class ServerType { ServerTest = 0, ServerProduct = 1 };

class XEOServerApi final : public Singleton<XEOServerApi> {
 public:
  /// The endpoint's path below the profile host setting.
  static constexpr const char* kProfilePath = "/drovan/res";
  static constexpr long ProjectIdServerProduct = 0;
  static constexpr long ProjectIdServerTest = 6;

  /// Which project id is taken at start; the host is the same setting for both.
  ServerType serverType = ServerType::ServerProduct;
  /// Seconds of real time a request may take (the time scale does not count).
  float serverTimeout = 3;

  /// Queues the request; it is posted once every earlier one has finished.
  void SendWebRequest(std::shared_ptr<WebRequestM> request);
  /// Looks the player's country up at the IP-geolocation service, outside the
  /// queue (nothing calls it); the reply goes to the callbacks unread.
  void SendGetCountryCode(std::shared_ptr<WebRequestM> request);
  /// The project id chosen at start.
  long ProjectId() const { return _projectId; }
  /// Whether a usable host is set: without one the game runs offline.
  bool IsOnline() const { return !EndpointUrl().empty(); }
  /// Requests queued and not yet posted.
  std::size_t queued() const { return _queueRequest.queued(); }
  /// An exchange is running.
  bool busy() const { return _queueRequest.busy(); }

  void Start() override;

 private:
  std::string EndpointUrl() const;
  std::string CountryLookupUrl() const;

  std::string _serverUrl;
  long _projectId = ProjectIdServerProduct;
  JsonRequestQueue _queueRequest{{"Request timeout!", "RspError: "}};
};

}  // namespace game::XEOClientExample::XEOServer
