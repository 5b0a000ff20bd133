#pragma once
// Base of the controls a player presses: they react only while interactable
// and while no canvas group above them says otherwise. A control that does
// not react still takes the touch: what lies under it never sees it.

#include <string_view>

#include "engine/core/component.h"

namespace engine {

class Selectable : public Component {
 public:
  /// False: presses land on it and do nothing.
  bool interactable = true;

  /// Interactable, enabled, and every canvas group above it interactable.
  bool IsInteractable() const;
};

/// True when the object at a '/'-path is active and, where it is a control, interactable.
bool TakesPresses(Context& context, std::string_view path);

}  // namespace engine
