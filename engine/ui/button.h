#pragma once
// A control that raises its click when pressed and released over it while
// interactable (a drag that starts on it is no click).

#include "engine/ui/click_event.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  /// Raised on each click.
  ClickEvent onClick;

  void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
