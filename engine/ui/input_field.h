#pragma once
// A one-line text entry: it holds the text, shows it on its label and tells
// its listeners of every change; a listener may replace the text it is told of.
// A press on it gives it the focus; while it has the focus, what the player
// types is added to its text (a backspace takes the last character away, the
// return key ends the typing) and its label shows a caret after the text.

#include <string>

#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/ui/selectable.h"
#include "engine/util/event.h"

namespace engine {

class InputField : public Selectable {
 public:
  /// What the label shows after the text while the field has the focus.
  static constexpr const char* kCaret = "|";

  /// The label that shows the text.
  Ref<UiText> textComponent;
  /// Raised with the new text after each change.
  Event<const std::string&> onValueChanged;

  const std::string& text() const { return text_; }
  /// Replaces the text and tells the listeners.
  void SetText(std::string text);
  /// Replaces the text without telling anyone (what a listener's filter uses).
  void SetTextWithoutNotify(std::string text);
  /// The field has the focus: typed text goes to it.
  bool isFocused() const;

  void Update() override;
  void OnDisable() override;

 private:
  void ShowText();

  std::string text_;
  bool caretShown_ = false;
};

}  // namespace engine
