/*
 * Supplies the id for the profile sync in two stages: Start puts in the device's identifier, and a
 * successful sign-in replaces it with the platform player id. The sign-in reports through a
 * callback, which updates the shared id and flags first and then calls the caller's function.
 */
#include "game/server/game_center_manager.h"

#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/util/log.h"
#include "platform/sign_in/platform_sign_in.h"

namespace game {

void GameCenterManager::Start() {
  isGetData = true;
  engine::log::Info("Game Center chỉ hỗ trợ trên iOS.");
  if (auto* device = context().GetSubsystem<engine::Device>()) userID = device->uniqueIdentifier();
}

void GameCenterManager::AuthenticateUser(Callback OnSigninSuccess, Callback OnSigninFail) {
  auto* signIn = context().GetSubsystem<platform::PlatformSignIn>();
  if (signIn && signIn->isAuthenticated()) return;
  if (!signIn) {
    engine::log::Info("Authentication failed");
    if (OnSigninFail) OnSigninFail();
    return;
  }
  engine::Ref<GameCenterManager> self = this;
  signIn->Authenticate([self, signIn, success = std::move(OnSigninSuccess), fail = std::move(OnSigninFail)](bool ok) {
    // The reply may come after this component is gone; then neither of the caller's callbacks
    // runs.
    if (!self.exists()) return;
    if (!ok) {
      engine::log::Info("Authentication failed");
      if (fail) fail();
      return;
    }
    engine::log::Info("Authentication successful");
    self->playerId = signIn->playerId();
    // The id alone gets a profile token from the game server: it stays out of the log.
    engine::log::Info("Player ID: ({} characters)", self->playerId.size());
    self->isGetData = true;
    self->signedIn_ = true;
    // Replaced before success runs, so that callback already reads the platform id.
    self->userID = self->playerId;
    if (success) success();
  });
}

}  // namespace game
