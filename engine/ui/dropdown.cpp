/*
 * Keeps the picked index within the options and passes it to the caption and the listeners;
 * start-up and clicks both go through SetValue.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/ui_text.h"

namespace engine {

void Dropdown::SetValue(std::int32_t index) {
  const auto last = static_cast<std::int32_t>(options.size()) - 1;
  const std::int32_t picked = last < 0 ? 0 : std::clamp(index, 0, last);
  const bool changed = picked != value_;
  value_ = picked;
  if (UiText* caption = captionText.get()) caption->text = options.empty() ? std::string() : options[value_];
  if (changed) onValueChanged.Invoke(value_);
}

void Dropdown::Awake() { SetValue(value_); }

void Dropdown::OnPointerClick(const PointerEventData& /*data*/) {
  if (!IsInteractable() || options.empty()) return;
  // Wraps around: with three options, index 2 moves to (2 + 1) % 3 = 0.
  SetValue((value_ + 1) % static_cast<std::int32_t>(options.size()));
}

}  // namespace engine
