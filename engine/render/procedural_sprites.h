#pragma once
// The built-in procedural drawings, in the palette. Plain shapes are white
// so a renderer's colour tints them.

#include <span>

#include "engine/render/sprite_registry.h"

namespace engine {

/// Names of the built-in sprites.
namespace sprites {
inline constexpr const char* kSquare = "square";            ///< 1 x 1, white
inline constexpr const char* kCircle = "circle";            ///< diameter 1, white
inline constexpr const char* kPanel = "panel";              ///< 1 x 1 rounded panel with an edge
inline constexpr const char* kBackboard = "backboard";      ///< 1 x 1 dark board with an edge
inline constexpr const char* kScrewHead = "screw_head";     ///< diameter 0.5, with a slot
inline constexpr const char* kScrewPin = "screw_pin";       ///< the shaft under a lifted head
inline constexpr const char* kHoleRing = "hole_ring";       ///< a board hole, outer diameter 0.6
inline constexpr const char* kPlateHole = "plate_hole";     ///< the hole drawn on a plate, diameter 0.4
inline constexpr const char* kIconCoin = "icon_coin";       ///< diameter 1
inline constexpr const char* kIconHeart = "icon_heart";     ///< about 1 x 1
inline constexpr const char* kIconStar = "icon_star";       ///< about 1 x 1
}  // namespace sprites

/// Adds every built-in sprite to `registry`.
void RegisterBuiltinSprites(SpriteRegistry& registry);

/// A plate: the outline in wood with a darker rim, and its holes.
void DrawPlate(SpriteCanvas& canvas, std::span<const Vec2> outline, std::span<const PlateHoleDef> holes);

}  // namespace engine
