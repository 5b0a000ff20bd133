/*
 * Arms a stretch limit when a segment's neighbours are linked, then checks it against their
 * current distance to switch the segment between heavy and light.
 */
#include "game/elements/item_rope_controller.h"

#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "game/level/create_level_manager.h"

namespace game {
namespace {

float Span(const engine::Transform& a, const engine::Transform& b) { return (a.position().xy() - b.position().xy()).Length(); }

}  // namespace

// Needs the previous neighbour set first, otherwise the watch stays unarmed. A span of 0.5 at
// linking allows 0.65.
void ItemRopeController::SetNextSegment(engine::Transform& segment) {
  nextSegment = &segment;
  const engine::Transform* previous = previousSegment.get();
  if (!previous) return;
  m_IsCheckDistnce = true;
  m_Distance = kStretch * Span(segment, *previous);
}

bool ItemRopeController::ResetPosition() {
  if (!m_IsCheckDistnce || !CreateLevelManager::StepReady()) return false;
  const engine::Transform* next = nextSegment.get();
  const engine::Transform* previous = previousSegment.get();
  engine::Rigidbody2D* body = segRigidbody.get();
  if (!next || !previous || !body) return false;
  m_CurrentDistance = Span(*next, *previous);
  if (m_CurrentDistance > m_Distance) {
    // Motion is cleared on each call while overstretched; the first call back within the limit
    // restores the light mass.
    body->SetVelocity({});
    body->SetAngularVelocity(0);
    body->SetMass(kStiffMass);
    return true;
  }
  body->SetMass(kMass);
  return false;
}

}  // namespace game
