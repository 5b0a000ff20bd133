#pragma once
// A pick among a few named options: a click moves to the next option, and
// the caption shows the one picked.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/util/event.h"

namespace engine {

class Dropdown : public Selectable, public PointerClickHandler {
 public:
  std::vector<std::string> options;
  /// Shows the option picked.
  Ref<UiText> captionText;
  /// Raised with the new index when it changes.
  Event<std::int32_t> onValueChanged;

  std::int32_t value() const { return value_; }
  /// Picks option `index` (kept within the options).
  void SetValue(std::int32_t index);

  void Awake() override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  std::int32_t value_ = 0;
};

}  // namespace engine
