#pragma once
// What every cheat panel is made of: a hidden popup with its column, number
// fields, switches and buttons, and the reading of a typed whole number.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/fwd.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_stack.h"

namespace game::cheat {

struct Panel {
  /// The popup's own object, hidden until its opener is tapped.
  engine::GameObject* root = nullptr;
  /// The framed panel inside the popup.
  engine::GameObject* panel = nullptr;
  kit::Column content;
};

/// A hidden popup over `parent`, dimmed behind, that its close button hides.
Panel AddPanel(engine::Context& context, engine::Transform& parent, const std::string& name, const std::string& title,
               engine::Vec2 size);

/// A whole number typed in full; none for an empty text or anything else.
std::optional<std::int32_t> WholeNumber(const std::string& text);
/// The number typed in `field`, when it is a whole number above 0.
std::optional<std::int32_t> PositiveNumber(const engine::InputField* field);

/// A boxed text field with a caption left of it.
engine::InputField& AddNumberField(engine::Context& context, const kit::Column& column, const std::string& name,
                                   const std::string& caption);
/// A tick box with its caption.
engine::Toggle& AddSwitch(engine::Context& context, const kit::Column& column, const std::string& name,
                          const std::string& caption);
/// A button of the column that runs `action`.
engine::Button& AddAction(engine::Context& context, const kit::Column& column, const std::string& name,
                          const std::string& label, std::function<void()> action, bool primary = false);
/// A small button on a screen that shows `panel`.
engine::Button& AddOpener(engine::Context& context, engine::Transform& parent, const std::string& name,
                          const std::string& label, const kit::Placement& placement, engine::GameObject& panel);

}  // namespace game::cheat
