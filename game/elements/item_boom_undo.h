#pragma once
// A bomb's states and the snapshot a bomb keeps for undo; free and sticky
// bombs share both.

#include <cstdint>

#include "engine/core/math.h"

namespace game {

enum class BoomStatus : std::int32_t {
  Loading = 0,    ///< placed, jumping in
  Ready = 1,      ///< counting
  Explosion = 2,  ///< exploding or exploded
  Dow = 3,        ///< knocked off the board
};

/// A bomb as it stood at one move.
struct ItemBoomUndo {
  /// The undo move count when taken.
  std::int32_t index = 0;
  /// World position and rotation (degrees about z).
  engine::Vec3 position{};
  float rotation = 0;
  /// The whole part of the count, for either kind.
  std::int32_t CurrentTime = 0;
  std::int32_t CurrentMove = 0;
  BoomStatus boomStatus = BoomStatus::Loading;
};

}  // namespace game
