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
  // Key and lock screws by colour: one key, two keys, a key screw, and lock screws carrying a key.
  ZidudLockYellow = 23,
  ZidudLockBlue = 24,
  ZidudLockRed = 25,
  ZidudLock2HoleYellow = 26,
  ZidudLock2HoleBlue = 27,
  ZidudLock2HoleRed = 28,
  ZidudKeyYellow = 29,
  ZidudKeyBlue = 30,
  ZidudKeyRed = 31,
  ZidudLockYellowKeyBlue = 32,
  ZidudLockYellowKeyRed = 33,
  ZidudLockBlueKeyYellow = 34,
  ZidudLockBlueKeyRed = 35,
  ZidudLockRedKeyYellow = 36,
  ZidudLockRedKeyBlue = 37,
  ZidudLock2HoleYellowKeyBlue = 38,
  ZidudLock2HoleYellowKeyRed = 39,
  ZidudLock2HoleBlueKeyYellow = 40,
  ZidudLock2HoleBlueKeyRed = 41,
  ZidudLock2HoleRedKeyYellow = 42,
  ZidudLock2HoleRedKeyBlue = 43,
  Iron = 44,
  BoomTime = 45,
  BoomMove = 46,
  HoleInIron = 47,
  HoleInBoard = 48,
  TouchFX = 49,
  WoodDrop = 50,
};

}  // namespace game
