/*
 * Opens an info bubble from its button with a vibration; Update then closes an active bubble in a
 * frame where the event system reports a press.
 */
#include "game/ui/views/show_info2.h"

#include "engine/core/context.h"
#include "engine/ui/event_system.h"
#include "game/core/haptics_service.h"

namespace game {

void ShowInfo2::Btn_openInfo() {
  if (engine::GameObject* bubble = obj_info.get()) bubble->SetActive(true);
  Haptics().TriggerVibrate();
}

void ShowInfo2::Update() {
  engine::GameObject* bubble = obj_info.get();
  const auto* events = context().GetSubsystem<engine::EventSystem>();
  if (bubble && bubble->activeSelf() && events && events->pressedThisFrame()) bubble->SetActive(false);
}

}  // namespace game
