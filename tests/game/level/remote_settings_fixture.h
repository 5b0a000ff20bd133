#pragma once
// The first-scene managers started against a loopback peer serving the given
// remote values, so the remote level settings are read as the game reads them.

#include <memory>
#include <string>
#include <vector>

#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {

class RemoteSettingsStartUp {
 public:
  /// `values` is the remote configuration's JSON object; `settings` are added to the peer's.
  explicit RemoteSettingsStartUp(std::string values, std::vector<std::string> settings = {}) {
    peer.remoteValues = std::move(values);
    std::vector<std::string> all = peer.Settings(/*withRemoteConfig=*/true);
    all.insert(all.end(), settings.begin(), settings.end());
    s = std::make_unique<StartUp>(TestAppOptions{.settings = std::move(all)});
  }

  StartUpPeer peer;
  std::unique_ptr<StartUp> s;
};

}  // namespace nembrix::testing
