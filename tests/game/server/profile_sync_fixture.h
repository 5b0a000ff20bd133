#pragma once
// The first-scene managers started against the real game server on loopback,
// with backups switched on by the remote configuration.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/device/device.h"
#include "game/core/compact_profile.h"
#include "game/server/profile_manager.h"
#include "game/server/xeo_server_api.h"
#include "tests/game/core/start_up_fixture.h"
#include "tests/support/game_server.h"

namespace nembrix::testing {

class ProfileSyncTest : public ::testing::Test {
 protected:
  ProfileSyncTest() { peer.remoteValues = R"({"save_profile":true})"; }

  /// A game on `dataDir` (a fresh one when empty), not started yet.
  StartUp& Launch(std::filesystem::path dataDir = {}) {
    std::vector<std::string> settings = peer.Settings(/*withRemoteConfig=*/true);
    for (std::string& host : server.HostSettings()) settings.push_back(std::move(host));
    game = std::make_unique<StartUp>(TestAppOptions{.settings = std::move(settings), .dataDir = std::move(dataDir)});
    return *game;
  }
  /// Starts the game and steps until its restore step is over.
  bool StartUntilReady() {
    game->Start();
    return StepUntil(game->t, [this] { return profile().IsProfileReady(); });
  }
  /// Steps until every profile request has been answered.
  bool StepUntilSent() {
    auto& client = game::XEOClientExample::XEOServer::XEOServerApi::Ins(game->t.ctx());
    return StepUntil(game->t, [&] { return profile().pendingPushes == 0 && client.queued() == 0 && !client.busy(); });
  }

  game::ProfileManager& profile() { return game::ProfileManager::Ins(game->t.ctx()); }
  game::SaveData& record() { return *game->data().dataSaved; }
  std::string DeviceId() { return game->t.ctx().GetSubsystem<engine::Device>()->uniqueIdentifier(); }
  /// The server copy of this device's profile, through a token of the test's own.
  nlohmann::json ServerCopy() { return server.Load(server.Gen(DeviceId()))["d"]; }

  static std::string Backup(std::int32_t level, std::int32_t hourGlass = 3) {
    game::PlayerDataShortCompact2 backup;
    backup.b12 = level;
    backup.b144 = hourGlass;
    return game::WriteProfileBackupText(backup);
  }

  GameServer server;
  StartUpPeer peer;
  std::unique_ptr<StartUp> game;
};

}  // namespace nembrix::testing
