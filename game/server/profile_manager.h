#pragma once
// The player's profile backup on the game server. So far only the backup
// request: each request takes the profile 0.25 s later in real time, also
// across a scene change (the manager is kept across scenes); the game-server
// client that sends it comes with the profile sync.

#include <cstdint>

#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"

namespace game {

class ProfileManager final : public Singleton<ProfileManager> {
 public:
  /// Seconds of real time between a backup request and its push.
  static constexpr float kPushDelaySeconds = 0.25f;

  /// Requests scheduled whose push has not run yet.
  std::int32_t pendingPushes = 0;

  /// Requests a backup: the push runs 0.25 s later, one push per request.
  void PushDataToServer();
  /// Takes the profile of this moment for the server.
  void PushSaveData();

 private:
  engine::Routine IEPushDataToServer();
};

}  // namespace game
