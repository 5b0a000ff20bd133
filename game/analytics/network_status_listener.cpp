/*
 * Turns network status changes into log lines and, on a lost connection, an analytics event, from
 * OnEnable until OnDisable.
 */
#include "game/analytics/network_status_listener.h"

#include "engine/core/context.h"
#include "engine/util/log.h"
#include "game/core/network_checker.h"
#include "platform/analytics/analytics.h"

namespace game {

void NetworkStatusListener::OnEnable() {
  NetworkChecker::OnNetworkStatusChanged.Set(this, [this](bool connected) { OnStatusChanged(connected); });
}

// The handler captures this, so it is removed under the same owner it was set with.
void NetworkStatusListener::OnDisable() { NetworkChecker::OnNetworkStatusChanged.RemoveAll(this); }

void NetworkStatusListener::OnStatusChanged(bool connected) {
  if (connected) {
    engine::log::Info("Xử lý khi kết nối internet trở lại.");
    return;
  }
  engine::log::Info("Xử lý khi mất kết nối internet.");
  // Without an analytics subsystem the loss is only logged.
  if (auto* analytics = context().GetSubsystem<platform::Analytics>()) analytics->LogEvent("user_offline");
}

}  // namespace game
