/*
 * A click flips the stored state, which drives the active flags of both looks.
 */
#include "engine/ui/toggle.h"

#include "engine/core/game_object.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
  const bool changed = on != isOn_;
  isOn_ = on;
  // Runs even without a change, and before listeners, so they find the looks current.
  ShowLooks();
  if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::Awake() { ShowLooks(); }

void Toggle::OnPointerClick(const PointerEventData& /*data*/) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowLooks() {
  if (GameObject* on = onLook.get()) on->SetActive(isOn_);
  if (GameObject* off = offLook.get()) off->SetActive(!isOn_);
}

}  // namespace engine
