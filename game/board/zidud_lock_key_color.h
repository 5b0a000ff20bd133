#pragma once
// The colours of keys and key locks, and the two lock sizes; the numbers are stored keys.

#include <cstdint>

namespace game {

enum class ZidudLockKeyColor : std::int32_t { Yellow = 0, Blue = 1, Red = 2 };

enum class ZidudLockKeyType : std::int32_t { Lock1Hole = 0, Lock2Hole = 1 };

}  // namespace game
