#pragma once
// One card as the collection's screens show it: its drawn face, its name in
// the band below, its star rating and the new-card tag.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/fwd.h"
#include "game/progression/card_catalogue.h"

namespace game {

/// A card's size on the screens (its art keeps this shape).
inline constexpr engine::Vec2 kCardViewSize{90, 126};

/// The parts of one shown card.
struct CardView {
  engine::RectTransform* root = nullptr;
  engine::UiImage* face = nullptr;
  engine::UiText* name = nullptr;
  /// Five star icons; the card's rating shows that many.
  std::array<engine::GameObject*, kStarTiers> stars{};
  engine::GameObject* newTag = nullptr;
};

/// A card of `size` named `name` in `parent`, showing nothing yet.
CardView AddCardView(engine::Context& context, engine::Transform& parent, std::string name,
                     engine::Vec2 size = kCardViewSize);
/// Shows `card`: its face, its name and its rating.
void ShowCard(const CardView& view, const Card_data& card);
/// Shows the first `stars` star icons.
void ShowStars(const CardView& view, std::int32_t stars);

}  // namespace game
