#pragma once
// Stand-in for the platform's player sign-in (Game Center). It exists only on
// the iOS path: on Android every authentication fails. Answers come in a
// later frame.

#include <functional>
#include <string>

#include "engine/core/subsystem.h"
#include "platform/common/deferred_calls.h"

namespace platform {

struct PlatformSignInDef {
  /// The iOS path; false is Android, where sign-in is not available.
  bool ios = false;
  /// The id of the local player once signed in.
  std::string playerId = "G:0000000001";
  /// Whether the player accepts the sign-in (tests script a refusal).
  bool accepts = true;
};

class PlatformSignIn final : public engine::Subsystem {
 public:
  PlatformSignIn(engine::Context& context, PlatformSignInDef def) : Subsystem(context), def_(std::move(def)) {}

  /// Whether the local player is signed in.
  bool isAuthenticated() const { return authenticated_; }
  /// Signs the local player in; `done` gets success or failure later.
  void Authenticate(std::function<void(bool)> done);
  /// The signed-in player's id; empty before.
  std::string playerId() const { return authenticated_ ? def_.playerId : std::string(); }

  void PreUpdate() override;

 private:
  PlatformSignInDef def_;
  DeferredCalls calls_;
  bool authenticated_ = false;
};

}  // namespace platform
