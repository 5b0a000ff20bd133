#pragma once
// The races' random draws, as one callable so a test can script them.

#include <cstdint>
#include <functional>

#include "engine/util/random.h"

namespace game {

/// draw(a, b): a whole number from a to b - 1; a when the range is empty.
using RaceDraw = std::function<std::int32_t(std::int32_t, std::int32_t)>;

/// Draws from `rng` (which must outlive the result).
inline RaceDraw DrawFrom(engine::Random& rng) {
  return [&rng](std::int32_t low, std::int32_t high) { return low >= high ? low : rng.Range(low, high); };
}

}  // namespace game
