#pragma once
// The run's cache of asset loads by key: one load per key while it runs, and
// every load that succeeded kept until the app ends. A failed load is
// dropped, so asking again after the asset appears loads it.

#include <map>
#include <memory>
#include <string>

#include "engine/assets/asset_load.h"
#include "engine/core/subsystem.h"
#include "engine/util/event.h"

namespace game {

class AssetManager final : public engine::Subsystem {
 public:
  explicit AssetManager(engine::Context& context) : Subsystem(context) {}

  /// The context's cache, made on first use.
  static AssetManager& Of(engine::Context& context);

  /// Hands out the key's load; true when it has finished already (the
  /// caller then reads it at once), false while it runs.
  bool TryGetOrLoadObjectByNameAsync(const std::string& key, std::shared_ptr<engine::AssetLoad>& handle);

  /// Raised when a load finishes, well or not.
  engine::Event<const std::string&, engine::AssetLoad&> OnAssetLoaded;

 private:
  void Finished(const std::string& key, const std::shared_ptr<engine::AssetLoad>& handle);

  std::map<std::string, std::shared_ptr<engine::AssetLoad>, std::less<>> _loadingAssets;
  std::map<std::string, std::shared_ptr<engine::AssetLoad>, std::less<>> _loadedAssets;
};

}  // namespace game
