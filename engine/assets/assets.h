#pragma once
// Assets by address: the text and JSON files under the assets directory,
// addressed by file name without extension ("LevelData_12" is
// levels/LevelData_12.json). Loads complete in a later frame; loads of one
// address share one operation until it is released. A failed load is not
// kept, so asking again tries again. Built-in resources (under the assets
// directory's "Resources" folder) are read at once by name.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_load.h"
#include "engine/core/subsystem.h"

namespace engine {

struct AssetsDef {
  /// The assets directory.
  std::filesystem::path root;
};

class Assets final : public Subsystem {
 public:
  Assets(Context& context, AssetsDef def);

  /// Starts (or joins) the load of an address; each call holds it once.
  std::shared_ptr<AssetLoad> Load(std::string_view address);
  /// Drops one hold of an address; the loaded text is freed with the last.
  void Release(std::string_view address);
  /// Loads held or in progress.
  std::size_t loadCount() const { return loads_.size(); }

  /// A built-in resource's text by name, or nothing when there is none.
  std::optional<std::string> LoadResource(std::string_view name) const;

  /// The remote catalogue check: there is no remote catalogue, so it
  /// completes next frame with nothing to update.
  std::shared_ptr<AsyncOperation> CheckForCatalogUpdates();
  /// The remote catalogue update: completes next frame, changing nothing.
  std::shared_ptr<AsyncOperation> UpdateCatalogs();

  const std::filesystem::path& root() const { return root_; }

  void PollInput() override { inFrame_ = true; }
  void PreUpdate() override;
  void EndOfFrame() override { inFrame_ = false; }

 private:
  /// The frame a request belongs to: the running one, else the one just ended.
  std::int64_t RequestFrame() const;
  void Index();
  void Complete(AssetLoad& load);

  std::filesystem::path root_;
  std::map<std::string, std::filesystem::path, std::less<>> index_;
  std::map<std::string, std::shared_ptr<AssetLoad>, std::less<>> loads_;
  std::vector<std::shared_ptr<AssetLoad>> pending_;
  std::vector<std::pair<std::int64_t, std::shared_ptr<AsyncOperation>>> pendingNoOps_;
  bool inFrame_ = false;
};

}  // namespace engine
