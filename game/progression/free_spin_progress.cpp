/*
 * Picks the free spin's win target by index and, once a spin is used, clears its progress and
 * moves the index on.
 */
#include "game/progression/free_spin_progress.h"

#include <algorithm>

#include "game/core/save_data.h"

namespace game {

std::int32_t FreeSpinTarget(const std::vector<std::int32_t>& countLevelSpin, std::int32_t indexSpin) {
  if (countLevelSpin.empty()) return kDefaultFreeSpinTarget;
  const auto last = static_cast<std::int32_t>(countLevelSpin.size()) - 1;
  // With {3, 5}, index 0 gives 3 and index 7 gives 5.
  return countLevelSpin[static_cast<std::size_t>(std::clamp(indexSpin, 0, last))];
}

void UseFreeSpin(SaveData& data) {
  data.processSpin = 0;
  ++data.indexSpin;
}

}  // namespace game
