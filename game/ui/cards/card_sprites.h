#pragma once
// The card collection's pictures, drawn at start: a face for each of the 135
// cards (its category's motif in its own colour, framed by its rating), the
// card back, and the pack in each of its five skins.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/fwd.h"

namespace game {

/// The sprite of a card's face ("card_face_12").
std::string CardFaceSprite(std::int32_t card);
/// A category's artwork: the face of its rarest card.
std::string CategorySprite(std::int32_t category);
/// The back every card shows before it turns.
inline constexpr std::string_view kCardBackSprite = "card_back";
/// The pack of a skin ("brown", "green", "blue", "pink", "red"); an unknown skin is the brown pack.
std::string CardPackSprite(std::string_view skin);

/// Registers every card face, the back and the packs.
void RegisterCardSprites(engine::SpriteRegistry& registry);

}  // namespace game
