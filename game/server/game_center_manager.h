#pragma once
// The player's platform user id for the profile server: the device's unique
// identifier from the start, the platform player id once signed in (iOS; on
// Android every sign-in fails).

#include <functional>
#include <string>

#include "game/core/singleton_component.h"

namespace game {

class GameCenterManager final : public SingletonComponent<GameCenterManager> {
 public:
  using Callback = std::function<void()>;

  /// The id the profile sync sends; "" until started.
  std::string userID;
  /// True once `userID` holds an id.
  bool isGetData = false;
  /// The signed-in platform player's id.
  std::string playerId;

  bool IsGetData() const { return isGetData; }
  /// Whether the player is signed in to the platform.
  bool LocalUser() const { return signedIn_; }
  const std::string& GetUserID() const { return userID; }

  /// Signs the local player in; nothing runs when already signed in.
  void AuthenticateUser(Callback OnSigninSuccess, Callback OnSigninFail);
  void LoginGameCenter(Callback OnSigninSuccess, Callback OnSigninFail) {
    AuthenticateUser(std::move(OnSigninSuccess), std::move(OnSigninFail));
  }

  void Start() override;

 private:
  bool signedIn_ = false;
};

}  // namespace game
