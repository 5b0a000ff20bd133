#include "game/server/profile_manager.h"

#include "engine/core/context.h"
#include "engine/tween/tween_manager.h"
#include "engine/util/log.h"

namespace game {

void ProfileManager::PushDataToServer() {
  ++pendingPushes;
  context().tweens().DelayedCall(kPushDelaySeconds, [this] { PushSaveData(); }).SetTarget(*this);
}

void ProfileManager::PushSaveData() {
  if (pendingPushes > 0) --pendingPushes;
  // The game-server client takes over here; until it exists the backup stays local.
  engine::log::Info("Profile backup due: no game-server client yet");
}

}  // namespace game
