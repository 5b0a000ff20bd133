/*
 * Feeds typed characters into the text while the field has the focus. Update edits a copy and
 * hands it to SetText at most once a frame; label writes go through ShowText, which also records
 * whether the caret is showing so Update can tell when it is out of date.
 */
#include "engine/ui/input_field.h"

#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

// Takes the last UTF-8 character away, continuation bytes and all.
void EraseLastCharacter(std::string& text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    // Stops once a byte that is not a continuation (10xxxxxx) is gone: for C3 A9, A9 goes first,
    // then C3.
    if ((byte & 0xC0) != 0x80) return;
  }
}

}  // namespace

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = std::move(text);
  ShowText();
}

void InputField::SetText(std::string text) {
  SetTextWithoutNotify(std::move(text));
  const std::string changed = text_;  // a listener may replace it
  onValueChanged.Invoke(changed);
}

bool InputField::isFocused() const {
  const EventSystem* events = context().GetSubsystem<EventSystem>();
  return events && events->currentSelectedGameObject() == &gameObject() && IsInteractable();
}

void InputField::Update() {
  if (!isFocused()) {
    // The focus was lost since the last write, so the label is rewritten once without the caret.
    if (caretShown_) ShowText();
    return;
  }
  const Input* input = context().GetSubsystem<Input>();
  const std::string typed = input ? input->inputString() : std::string();
  std::string text = text_;
  bool submitted = false;
  for (const char c : typed) {
    // The cast to unsigned keeps UTF-8 bytes from 0x80 up, which a signed char would make negative
    // and drop with the control characters.
    if (c == '\b') EraseLastCharacter(text);
    else if (c == '\n' || c == '\r') submitted = true;
    else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text += c;
  }
  // Gives up the focus before SetText, so the label is written without a caret.
  if (submitted) context().GetSubsystem<EventSystem>()->SetSelectedGameObject(nullptr);
  if (text != text_) SetText(std::move(text));
  else if (caretShown_ != isFocused()) ShowText();
}

void InputField::OnDisable() {
  if (auto* events = context().GetSubsystem<EventSystem>(); events && events->currentSelectedGameObject() == &gameObject())
    events->SetSelectedGameObject(nullptr);
  ShowText();
}

void InputField::ShowText() {
  caretShown_ = isActiveAndEnabled() && isFocused();
  if (UiText* label = textComponent.get()) label->text = caretShown_ ? text_ + kCaret : text_;
}

}  // namespace engine
