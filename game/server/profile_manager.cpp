#include "game/server/profile_manager.h"

#include "engine/util/log.h"

namespace game {

void ProfileManager::PushDataToServer() {
  ++pendingPushes;
  // A routine of this kept manager, not a tween: a scene change kills every tween, and the push must outlive it.
  StartRoutine(IEPushDataToServer());
}

engine::Routine ProfileManager::IEPushDataToServer() {
  co_await engine::WaitRealSeconds{kPushDelaySeconds};
  PushSaveData();
}

void ProfileManager::PushSaveData() {
  if (pendingPushes > 0) --pendingPushes;
  // The game-server client takes over here; until it exists the backup stays local.
  engine::log::Info("Profile backup due: no game-server client yet");
}

}  // namespace game
