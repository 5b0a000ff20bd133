#pragma once
// Shared wait objects, one per duration, so the many one-second countdowns
// allocate nothing per tick.

#include "engine/routines/routine.h"

namespace game {

/// The one wait of exactly `seconds` of game time, shared by every routine that waits that long.
const engine::WaitSeconds& GetWFS(float seconds);

}  // namespace game
