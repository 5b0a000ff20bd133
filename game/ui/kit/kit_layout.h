#pragma once
// The kit's smallest elements, placed in one call each: a rect at an anchor, a
// label fitted to its box, an image, a rounded box. The larger elements and the
// popups are made of these.

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/ui/kit/kit_style.h"

namespace game::kit {

class RoundedBox;

/// Where a rect sits in its parent: an anchor point (0..1 each way), its offset from it and its size.
struct Placement {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 position{0, 0};
  engine::Vec2 size{100, 100};
};

/// A rect of `size` centred in its parent; in a row or a column (kit_stack.h), where the stack places
/// it, the whole placement a child needs.
constexpr Placement Sized(engine::Vec2 size) { return {{0.5f, 0.5f}, {0, 0}, size}; }

/// The text of a term of the game's terms in the current language (the term itself when it has none).
std::string Term(engine::Context& context, std::string_view term);

/// A new UI element placed in `parent`.
engine::RectTransform& AddRect(engine::Context& context, std::string name, engine::Transform& parent,
                               const Placement& placement);
/// A new UI element filling `parent`.
engine::RectTransform& AddStretched(engine::Context& context, std::string name, engine::Transform& parent);

/// A label fitted to its box: a one-line box shrinks it (down to a legible minimum) before wrapping it, a
/// taller one wraps it first; what still does not fit ends in "…". It takes no touches.
engine::UiText& AddLabel(engine::Context& context, std::string name, engine::Transform& parent,
                         const Placement& placement, std::string text, float size, engine::Color color = palette::kInk,
                         bool bold = true);
/// An image of a registered sprite, kept in proportion; it takes no touches.
engine::UiImage& AddImage(engine::Context& context, std::string name, engine::Transform& parent,
                          const Placement& placement, std::string_view sprite);
/// A rounded box with a rim and a shadow in `rim`.
/// Shows or hides an object that may be gone.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

RoundedBox& AddBox(engine::Context& context, std::string name, engine::Transform& parent, const Placement& placement,
                   engine::Color fill, engine::Color rim, float corner = measure::kCorner);

}  // namespace game::kit
