#pragma once
// The plate-break effects by the plate's physics layer: the hammer's break
// plays the one of the layer the plate was made on.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct IronDestroyData {
  /// The plate layer's mask.
  std::uint32_t ironLayerMask = 0;
  /// The effect's prefab.
  std::string destroyFX;
};

class IronDestroyAssetData {
 public:
  std::vector<IronDestroyData> listLevelStepAssetData;

  /// The effect of the first entry for exactly that mask, else the first entry's; empty without entries.
  const std::string& GetIronDestroyData(std::uint32_t layerMask) const;
};

}  // namespace game
