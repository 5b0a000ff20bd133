#pragma once
// The templates of the board's special elements: the moving lock with its
// guide line, the chocolate group and node, and the first-level tutorial's
// arrow and ring.

#include "engine/fwd.h"

namespace game {

/// Registers the element prefabs (again is harmless).
void RegisterElementPrefabs(engine::Context& ctx);

}  // namespace game
