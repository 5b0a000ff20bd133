/*
 * Strips a name to ASCII letters and digits, and wires an input field so that each change passes
 * through that filter.
 */
#include "game/server/profile_name_rules.h"

#include "engine/core/component.h"
#include "engine/ui/input_field.h"

namespace game {

std::string FilterUserName(std::string_view text) {
  std::string kept;
  for (char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) kept += c;
  return kept;
}

void FilterNameInput(engine::InputField& field, const engine::Component& owner) {
  engine::Ref<engine::InputField> ref = &field;
  field.onValueChanged.Set(&owner, [ref](const std::string& text) {
    // Set without notifying, or this write would raise onValueChanged again.
    if (engine::InputField* input = ref.get()) input->SetTextWithoutNotify(FilterUserName(text));
  });
}

}  // namespace game
