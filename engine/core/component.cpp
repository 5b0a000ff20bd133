/*
 * Ties a component to the object that is adding it, then reaches the context through that object
 * for switches, routines and layout bookkeeping. The owner must therefore outlive the component.
 */
#include "engine/core/component.h"

#include <cstdlib>

#include "engine/core/context.h"
#include "engine/util/log.h"

namespace engine {

GameObject* ConstructingOwner();

// AddComponent sets the owner just before construction and clears it after, so derived
// constructors can already use gameObject().
Component::Component() : gameObject_(ConstructingOwner()) {
  if (!gameObject_) {
    log::Error("A component was constructed outside GameObject::AddComponent");
    std::abort();
  }
}

Component::Component(std::uint8_t kinds) : Component() { kinds_ = kinds; }

Component::~Component() {
  // Only kinds 4 and 8 (layout group, layout element) pass this mask.
  if (kinds_ & component_kind::kLayoutInputs) context().Unlisted(*this);
}

Transform& Component::transform() const { return gameObject_->transform(); }
Context& Component::context() const { return gameObject_->context(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::Switch(bool enabled) { context().SetEnabled(*this, enabled); }

// The base versions run once, then the component leaves that phase for good.
void Component::FixedUpdate() { optedOut_[kFixed] = true; }
// An override that calls this base version also sets the flag.
void Component::Update() { optedOut_[kUpdate] = true; }
void Component::LateUpdate() { optedOut_[kLate] = true; }

RoutineHandle Component::StartRoutine(Routine routine) {
  // A disabled component on an active object may still start routines.
  if (!gameObject_->activeInHierarchy() || destroyQueued_) {
    log::Warning("Routine not started: '{}' is inactive", gameObject_->name());
    return {};
  }
  return context().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { context().routines().Stop(handle); }
void Component::StopAllRoutines() { context().routines().StopAllOwnedBy(*this); }

}  // namespace engine
