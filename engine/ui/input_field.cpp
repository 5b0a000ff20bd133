#include "engine/ui/input_field.h"

#include "engine/ui/ui_text.h"

namespace engine {

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = std::move(text);
  if (UiText* label = textComponent.get()) label->text = text_;
}

void InputField::SetText(std::string text) {
  SetTextWithoutNotify(std::move(text));
  const std::string changed = text_;  // a listener may replace it
  onValueChanged.Invoke(changed);
}

}  // namespace engine
