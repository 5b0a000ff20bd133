#pragma once
// A booster button of the level screen and the overlay over it that shows
// while the button is disabled.

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace game {

/// Enables or disables the button and shows the overlay exactly while it is disabled; nothing without a button.
inline void SetBoosterButton(engine::Button* button, engine::GameObject* overlay, bool enabled) {
  if (!button) return;
  button->interactable = enabled;
  if (overlay) overlay->SetActive(!enabled);
}

}  // namespace game
