#pragma once
// Shared wait objects, one per duration, so the many one-second countdowns
// allocate nothing per tick. Entries are made on first use and kept for the
// whole run. (The per-collider lookups of the board join this once the board
// exists.)

#include "engine/routines/routine.h"

namespace game {

class Cache {
 public:
  /// The one wait of exactly `seconds` of game time, shared by every routine that waits that long.
  static const engine::WaitSeconds& GetWFS(float seconds);
};

}  // namespace game
