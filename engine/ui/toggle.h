#pragma once
// A control with two looks, on and off: a click flips it, and each look is
// shown only in its state.

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/util/event.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
 public:
  /// Shown while on.
  Ref<GameObject> onLook;
  /// Shown while off.
  Ref<GameObject> offLook;
  /// Raised with the new state when it changes.
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Sets the state and the looks; `notify` raises onValueChanged on a change.
  void SetIsOn(bool on, bool notify = true);

  void Awake() override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  void ShowLooks();

  bool isOn_ = false;
};

}  // namespace engine
