#pragma once
// Base of the controls a player presses: they react only while interactable
// and while no canvas group above them says otherwise. A control that does
// not react still takes the touch: what lies under it never sees it.

#include "engine/core/component.h"

namespace engine {

class Selectable : public Component {
 public:
  /// False: presses land on it and do nothing.
  bool interactable = true;

  /// Interactable, enabled, and every canvas group above it interactable.
  bool IsInteractable() const;
};

}  // namespace engine
