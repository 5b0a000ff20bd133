/*
 * Registers with the event system when enabled and leaves it when disabled; without an event
 * system it does nothing.
 */
#include "engine/ui/input_blocker.h"

#include "engine/core/context.h"
#include "engine/ui/event_system.h"

namespace engine {

void InputBlocker::OnEnable() {
  if (auto* events = context().GetSubsystem<EventSystem>()) events->AddBlocker(*this);
}

void InputBlocker::OnDisable() {
  if (auto* events = context().GetSubsystem<EventSystem>()) events->RemoveBlocker(*this);
}

}  // namespace engine
