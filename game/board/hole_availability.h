#pragma once
// Whether a screw-free hole could take a screw: no plate lies over it, or
// every plate over it has a hole there.

#include <cstdint>

#include "engine/fwd.h"

namespace game {

class Hole;

/// `plateMask` names the plate layers, `plateHoleMask` the layer of the plate-hole sprites.
bool HoleCanTakeScrew(engine::Physics2D& physics, const Hole& hole, std::uint32_t plateMask,
                      std::uint32_t plateHoleMask);

}  // namespace game
