/*
 * Reports a load's error only once it has failed, so Deliver can skip its text.
 */
#include "game/level/load_data_addressable.h"

namespace game {

std::optional<std::string> LoadDataAddressable::GetDownloadError(const engine::AssetLoad& handle) {
  if (!handle.failed()) return std::nullopt;
  return handle.error();
}

}  // namespace game
