/*
 * Passes a click to the onClick listeners only while interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*data*/) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
