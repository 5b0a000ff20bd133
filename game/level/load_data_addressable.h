#pragma once
// Hands a loaded data asset, read as its record type, to a list of callbacks.
// A failed load, and a load that brings no readable record, give every
// callback none, so a caller can always go on to its fallback.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_load.h"
#include "engine/records/record_json.h"
#include "engine/util/log.h"
#include "game/level/asset_manager.h"

namespace game {

/// Receives the asset, or null when none could be loaded.
template <class T>
using AssetCallback = std::function<void(std::shared_ptr<const T>)>;

class LoadDataAddressable {
 public:
  /// Loads the asset at `fileName` through the cache and calls back in list order.
  template <class T>
  static void GeAssetDataDataByName(engine::Context& context, const std::string& fileName,
                                    std::vector<AssetCallback<T>> callbacks);

  /// The failure message of a finished load, or none when it did not fail.
  static std::optional<std::string> GetDownloadError(const engine::AssetLoad& handle);

 private:
  template <class T>
  static void Deliver(const engine::AssetLoad& handle, const std::vector<AssetCallback<T>>& callbacks);
};

template <class T>
void LoadDataAddressable::Deliver(const engine::AssetLoad& handle, const std::vector<AssetCallback<T>>& callbacks) {
  std::shared_ptr<const T> result;
  if (!GetDownloadError(handle) && !handle.text().empty()) {
    // One read per loaded asset: the cache hands the same text to every later build.
    result = handle.keptRecord<T>();
    if (!result) {
      auto record = std::make_shared<T>();
      if (const engine::RecordReadResult read = engine::ReadRecordJson(handle.text(), *record)) {
        result = std::move(record);
        handle.KeepRecord(result);
      } else {
        engine::log::Error("Asset {} cannot be read: {}", handle.address(), read.error);
      }
    }
  }
  for (const auto& callback : callbacks)
    if (callback) callback(result);
}

template <class T>
void LoadDataAddressable::GeAssetDataDataByName(engine::Context& context, const std::string& fileName,
                                                std::vector<AssetCallback<T>> callbacks) {
  std::shared_ptr<engine::AssetLoad> handle;
  if (AssetManager::Of(context).TryGetOrLoadObjectByNameAsync(fileName, handle)) {
    Deliver<T>(*handle, callbacks);
    return;
  }
  handle->completed.Add([load = handle.get(), callbacks = std::move(callbacks)](engine::AsyncOperation&) {
    Deliver<T>(*load, callbacks);
  });
}

}  // namespace game
