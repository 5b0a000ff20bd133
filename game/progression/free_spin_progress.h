#pragma once
// The free lucky spin that winning levels earns: how many wins it needs and
// how its progress starts again once it is used.

#include <cstdint>
#include <vector>

namespace game {

struct SaveData;

/// Wins a free spin needs when no target list is set.
inline constexpr std::int32_t kDefaultFreeSpinTarget = 5;

/// The wins the next free spin needs: entry min(indexSpin, last) of `countLevelSpin`, so the last one repeats.
std::int32_t FreeSpinTarget(const std::vector<std::int32_t>& countLevelSpin, std::int32_t indexSpin);

/// A free spin was used: its progress starts again toward the next target (not saved here).
void UseFreeSpin(SaveData& data);

}  // namespace game
