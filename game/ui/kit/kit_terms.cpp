/*
 * Builds labels and buttons with the kit's ordinary builders, then lets UseTerm attach the
 * LocalizedLabel that supplies their text. The empty or raw text given at first is only a
 * placeholder.
 */
#include "game/ui/kit/kit_terms.h"

#include "engine/core/game_object.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_text.h"

namespace game::kit {

engine::UiText& AddTermLabel(engine::Context& context, std::string name, engine::Transform& parent,
                             const Placement& placement, std::string term, float size, engine::Color color,
                             bool bold) {
  engine::UiText& label = AddLabel(context, std::move(name), parent, placement, "", size, color, bold);
  UseTerm(label, std::move(term));
  return label;
}

KitButton AddTermButton(engine::Context& context, engine::Transform& parent, const ButtonDef& def) {
  KitButton button = AddButton(context, parent, def);
  UseTerm(*button.label, def.label);
  return button;
}

void UseTerm(engine::UiText& label, std::string term) {
  auto& localized = label.gameObject().AddComponent<engine::LocalizedLabel>();
  localized.term = std::move(term);
  // Refresh must follow the assignment of the term, so the label shows its text at once and not
  // only after a language change.
  localized.Refresh();
}

}  // namespace game::kit
