#include "game/elements/item_rope_controller.h"

#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "game/level/create_level_manager.h"

namespace game {

void ItemRopeController::SetNeighbours(engine::Transform& previous, engine::Transform& next) {
  previous_ = &previous;
  next_ = &next;
  builtDistance_ = NeighbourDistance();
}

float ItemRopeController::NeighbourDistance() const {
  return engine::Vec3::Distance(previous_->position(), next_->position());
}

bool ItemRopeController::ResetPosition() {
  if (!previous_ || !next_ || !CreateLevelManager::StepReady()) return false;
  engine::Rigidbody2D* body = rb.get();
  if (!body) return false;
  if (NeighbourDistance() > kMaxStretch * builtDistance_) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
    body->SetMass(kPinnedMass);
    return true;
  }
  body->SetMass(kFreeMass);
  return false;
}

}  // namespace game
