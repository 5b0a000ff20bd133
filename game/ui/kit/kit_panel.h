#pragma once
// A popup's frame: a full-screen root that fades and scales as one (its
// animator plays the popup states), and on it a panel with a wooden header,
// the title and the round close button; plus the dimmer laid under popups
// and the toast's pill.

#include <string>

#include "engine/core/math.h"
#include "engine/fwd.h"
#include "game/ui/kit/kit_stack.h"

namespace game::kit {

struct PopupPanel {
  /// Fills the screen: the popup's own object.
  engine::RectTransform* root = nullptr;
  engine::RectTransform* panel = nullptr;
  engine::UiText* title = nullptr;
  engine::Button* closeButton = nullptr;
  /// The panel below its header, where the popup's content goes.
  engine::RectTransform* content = nullptr;
};

/// A popup frame named `name` under `parent`, its panel of `size` centred (shifted by `offset`).
PopupPanel AddPopupPanel(engine::Context& context, engine::Transform& parent, std::string name, std::string title,
                         engine::Vec2 size, engine::Vec2 offset = {0, 0});

/// A popup frame as above, its panel `width` wide and as tall as its content holds: `content` is a column
/// (laid out by `def`'s spacing and alignment, its padding inside the panel's own) that fits its children, and the panel follows it as
/// they show and hide.
PopupPanel AddFittedPopupPanel(engine::Context& context, engine::Transform& parent, std::string name,
                               std::string title, float width, const StackDef& def = {});

/// The full-screen dimmer: it darkens and swallows the touches on what lies under a popup.
engine::GameObject& AddDimmer(engine::Context& context, engine::Transform& parent);

/// A toast: a dark pill with a line of light text, centred on `position` from the parent's centre.
engine::UiText& AddToast(engine::Context& context, engine::Transform& parent, std::string text,
                         engine::Vec2 position = {0, 0});

}  // namespace game::kit
