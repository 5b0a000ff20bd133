/*
 * Compares the platform's reachability with the last state seen, at intervals after a first wait,
 * and raises the event only on a difference.
 */
#include "game/core/network_checker.h"

#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/util/log.h"
#include "game/core/shared_waits.h"

namespace game {

bool NetworkChecker::IsConnectedToInternet() const {
  return context().GetSubsystem<engine::Device>()->reachability() != engine::NetworkReachability::NotReachable;
}

void NetworkChecker::Start() { StartRoutine(Poll()); }

engine::Routine NetworkChecker::Poll() {
  co_await GetWFS(3);
  for (;;) {
    const bool connected = IsConnectedToInternet();
    if (connected != isConnected) {
      // Stored before the event, so handlers that ask IsConnected() get the new state.
      isConnected = connected;
      OnNetworkStatusChanged.Invoke(connected);
      engine::log::Info("{}", connected ? "Đã kết nối internet." : "Mất kết nối internet.");
    }
    co_await GetWFS(1);
  }
}

}  // namespace game
