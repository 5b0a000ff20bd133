#pragma once
// Which VIP pass runs, as the profile badge shows it.

#include <cstdint>

namespace game {

enum class VipType : std::int32_t { NONE = 0, VIP7 = 1, VIP30 = 2, VIP3 = 3 };

}  // namespace game
