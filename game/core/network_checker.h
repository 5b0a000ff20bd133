#pragma once
// Polls the platform's network reachability and announces each change.

#include "engine/util/event.h"
#include "game/core/singleton_component.h"

namespace game {

class NetworkChecker final : public SingletonComponent<NetworkChecker> {
 public:
  /// Raised with the new state (true: connected) when a poll sees a change.
  static inline engine::Event<bool> OnNetworkStatusChanged;

  /// The last reachability seen.
  bool IsConnected() const { return isConnected; }
  /// True unless the platform reports the network as not reachable (no request is made).
  bool IsConnectedToInternet() const;

  void Start() override;

 private:
  engine::Routine Poll();
  bool isConnected = true;
};

}  // namespace game
