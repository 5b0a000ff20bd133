#include "game/level/load_config_level_manager.h"

#include <memory>

#include "engine/assets/assets.h"
#include "engine/core/context.h"

namespace game {

void LoadConfigLevelManager::Awake() { context().DontDestroyOnLoad(gameObject()); }

void LoadConfigLevelManager::Start() { StartRoutine(IEStart()); }

// The asset layer needs no initialisation, and its catalogue check names no
// catalogues (the assets ship with the program), so nothing is updated.
engine::Routine LoadConfigLevelManager::IEStart() {
  auto* assets = context().GetSubsystem<engine::Assets>();
  if (!assets) co_return;
  std::shared_ptr<engine::AsyncOperation> check = assets->CheckForCatalogUpdates();
  co_await check;
}

}  // namespace game
