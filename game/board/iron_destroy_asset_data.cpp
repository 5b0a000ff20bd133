/*
 * Matches a plate's layer mask by equality, not by shared bits, and falls back on the first entry
 * when none fits.
 */
#include "game/board/iron_destroy_asset_data.h"

namespace game {

const std::string& IronDestroyAssetData::GetIronDestroyData(std::uint32_t layerMask) const {
  // Static, so the reference returned for an empty list stays valid after the call.
  static const std::string kNone;
  for (const IronDestroyData& entry : listLevelStepAssetData)
    if (entry.ironLayerMask == layerMask) return entry.destroyFX;
  return listLevelStepAssetData.empty() ? kNone : listLevelStepAssetData.front().destroyFX;
}

}  // namespace game
