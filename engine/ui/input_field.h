#pragma once
// A one-line text entry: it holds the text, shows it on its label and tells
// its listeners of every change; a listener may replace the text it is told of.

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/util/event.h"

namespace engine {

class UiText;

class InputField : public Selectable {
 public:
  /// The label that shows the text.
  Ref<UiText> textComponent;
  /// Raised with the new text after each change.
  Event<const std::string&> onValueChanged;

  const std::string& text() const { return text_; }
  /// Replaces the text and tells the listeners.
  void SetText(std::string text);
  /// Replaces the text without telling anyone (what a listener's filter uses).
  void SetTextWithoutNotify(std::string text);

 private:
  std::string text_;
};

}  // namespace engine
