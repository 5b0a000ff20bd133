/*
 * Tells whether a screw can go into a hole by comparing the plates covering its centre with the
 * plate holes found there.
 */
#include "game/board/hole_availability.h"

#include "engine/core/transform.h"
#include "engine/physics/physics2d.h"
#include "game/board/hole.h"

namespace game {
namespace {

// Plates this close to the hole's centre lie over it.
constexpr float kCoverRadius = 0.1f;

}  // namespace

bool HoleCanTakeScrew(engine::Physics2D& physics, const Hole& hole, std::uint32_t plateMask,
                      std::uint32_t plateHoleMask) {
  const engine::Vec2 centre = hole.transform().position().xy();
  const std::size_t plates = physics.OverlapCircleAll(centre, kCoverRadius, {plateMask, true}).size();
  const std::size_t plateHoles = physics.OverlapPointAll(centre, {plateHoleMask, true}).size();
  // Two plates with one plate hole block the screw; two with two let it through.
  return plates == 0 || plates == plateHoles;
}

}  // namespace game
