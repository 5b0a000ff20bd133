#pragma once
// The kinds of pooled board objects; the numbers are stored keys.

#include <cstdint>

namespace game {

enum class PoolType : std::int32_t {
  None = 0,
  Zidud = 5,
  Hole = 6,
  Lock = 10,
  Key = 15,
  AdsHole = 20,
  IceZidud = 21,
  LockZidudDrop = 22,
  ZidudLockYellow = 23,
  ZidudLock2HoleRedKeyBlue = 43,  // the key and lock screws run from 23 to 43
  Iron = 44,
  BoomTime = 45,
  BoomMove = 46,
  HoleInIron = 47,
  HoleInBoard = 48,
  TouchFX = 49,
  WoodDrop = 50,
};

}  // namespace game
