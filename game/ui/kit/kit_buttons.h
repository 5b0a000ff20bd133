#pragma once
// The kit's buttons: a primary (green) and a secondary (blue) style, with an
// optional badge showing the gold price of the answer or that it plays an ad.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/fwd.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"

namespace game::kit {

/// Red and purple mark a hard and a very hard level's play; Light carries coloured counts in its label.
enum class ButtonStyle { Primary, Secondary, Red, Purple, Light };

/// What a button's badge shows.
enum class ButtonBadge { None, Price, Ad };

struct ButtonDef {
  std::string name;
  std::string label;
  ButtonStyle style = ButtonStyle::Primary;
  ButtonBadge badge = ButtonBadge::None;
  /// The gold price a Price badge shows.
  std::int32_t price = 0;
  Placement placement{{0.5f, 0.5f}, {0, 0}, {220, measure::kButtonHeight}};
};

/// A built button and the parts its popup writes.
struct KitButton {
  engine::Button* button = nullptr;
  engine::UiText* label = nullptr;
  /// The price's text; null without a Price badge.
  engine::UiText* price = nullptr;
};

KitButton AddButton(engine::Context& context, engine::Transform& parent, const ButtonDef& def);

/// A button that is mostly its icon, its name small at its foot (Home's feature and tab buttons); the icon
/// stands a little above the face so it reads at phone size. The badge of `def` is not drawn.
KitButton AddIconButton(engine::Context& context, engine::Transform& parent, const ButtonDef& def,
                        std::optional<IconKind> icon);

/// The height of a line under an icon button's name.
inline constexpr float kIconButtonLine = 15;

/// A line under an icon button's name (made by AddIconButton), for what the button says of its feature (a
/// time, a count, a bar), as wide as the button: the line goes under its name and the lines before it, the
/// icon gives up some of its height for it (down to a legible size) and the button grows by the rest. What
/// shows in turn (a time, then "Locked") shares one line.
engine::RectTransform& AddIconButtonLine(engine::Context& context, engine::GameObject& button, std::string name,
                                         float height = kIconButtonLine);

/// A line of AddIconButtonLine holding one small label named `name`.
engine::UiText& AddIconButtonStatus(engine::Context& context, engine::GameObject& button, std::string name);

/// A status line written over a progress fill.
struct IconButtonBar {
  engine::RectTransform* line = nullptr;
  /// The fill and its label, filling the line: hidden, the line is free for what shows in turn.
  engine::GameObject* shown = nullptr;
  engine::UiImage* fill = nullptr;
  engine::UiText* text = nullptr;
};

/// A line of AddIconButtonLine showing the feature's progress as a fill, its label (`name`) over it.
IconButtonBar AddIconButtonBar(engine::Context& context, engine::GameObject& button, std::string name);

/// The round close button at a panel's upper-right corner.
engine::Button& AddCloseButton(engine::Context& context, engine::Transform& panel);

}  // namespace game::kit
