/*
 * Tracks each load in one of two maps, running or finished. A request looks in the finished map,
 * then the running one, and starts a load when neither has the key; Finished then moves the load
 * across and tells the listeners.
 */
#include "game/level/asset_manager.h"

#include "engine/assets/assets.h"
#include "engine/core/context.h"

namespace game {

AssetManager& AssetManager::Of(engine::Context& context) {
  if (auto* cache = context.GetSubsystem<AssetManager>()) return *cache;
  return context.AddSubsystem<AssetManager>();
}

bool AssetManager::TryGetOrLoadObjectByNameAsync(const std::string& key, std::shared_ptr<engine::AssetLoad>& handle) {
  if (auto it = _loadedAssets.find(key); it != _loadedAssets.end()) {
    handle = it->second;
    return true;
  }
  if (auto it = _loadingAssets.find(key); it != _loadingAssets.end()) {
    handle = it->second;
    return false;
  }
  handle = context().GetSubsystem<engine::Assets>()->Load(key);
  // A load that is done at once never enters the running map. Listeners hear of it before this
  // call returns, and the result is true even if it failed, so the caller must check the handle.
  if (handle->isDone()) {
    Finished(key, handle);
    return true;
  }
  _loadingAssets.emplace(key, handle);
  handle->completed.Add([this, key](engine::AsyncOperation&) {
    // Finished erases this map entry, so it is given its own shared pointer; a reference into the
    // map would dangle after the erase.
    if (auto it = _loadingAssets.find(key); it != _loadingAssets.end()) Finished(key, std::shared_ptr(it->second));
  });
  return false;
}

void AssetManager::Finished(const std::string& key, const std::shared_ptr<engine::AssetLoad>& handle) {
  _loadingAssets.erase(key);
  // A failure is not kept: the asset may be there at the next try.
  if (!handle->failed()) _loadedAssets.emplace(key, handle);
  else context().GetSubsystem<engine::Assets>()->Release(key);
  // Raised after both maps are up to date, so a listener that asks for the same key again gets the
  // finished load, or a new attempt after a failure.
  OnAssetLoaded.Invoke(key, *handle);
}

}  // namespace game
