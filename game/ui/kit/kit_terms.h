#pragma once
// A kit label that shows one of the game's terms in the current language.

#include <string>

#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"

namespace game::kit {

/// A fitted label (as AddLabel) whose text is the term's, rewritten when the language changes.
engine::UiText& AddTermLabel(engine::Context& context, std::string name, engine::Transform& parent,
                             const Placement& placement, std::string term, float size,
                             engine::Color color = palette::kInk, bool bold = true);

/// A kit button whose label shows the term in `def.label`.
KitButton AddTermButton(engine::Context& context, engine::Transform& parent, const ButtonDef& def);

/// Gives a built label a term: its text follows the term and the language.
void UseTerm(engine::UiText& label, std::string term);

}  // namespace game::kit
