#pragma once
// The board's procedural drawings, in the board palette: backboard, screws,
// holes, plates and the few icons the board shows.

#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class SpriteCanvas;
class SpriteRegistry;
}  // namespace engine

namespace game {

/// Names of the board's drawings.
namespace sprites {
inline constexpr const char* kPanel = "panel";           ///< 1 x 1 rounded panel with an edge
inline constexpr const char* kBackboard = "backboard";   ///< 1 x 1 dark board with an edge
inline constexpr const char* kScrewHead = "screw_head";  ///< diameter 0.5, with a slot
inline constexpr const char* kScrewPin = "screw_pin";    ///< the shaft under a lifted head
inline constexpr const char* kHoleRing = "hole_ring";    ///< a board hole, outer diameter 0.6
inline constexpr const char* kPlateHole = "plate_hole";  ///< the hole drawn on a plate, diameter 0.4
inline constexpr const char* kIconCoin = "icon_coin";    ///< diameter 1
inline constexpr const char* kIconHeart = "icon_heart";  ///< about 1 x 1
inline constexpr const char* kIconStar = "icon_star";    ///< about 1 x 1
}  // namespace sprites

/// Adds the board's drawings to `registry`.
void RegisterBoardSprites(engine::SpriteRegistry& registry);

/// A plate: the outline in wood with a darker rim.
void DrawPlate(engine::SpriteCanvas& canvas, std::span<const engine::Vec2> outline);
/// Registers a plate drawing of `outline` (in the plate's units, concave allowed) under `name`.
void RegisterPlate(engine::SpriteRegistry& registry, std::string name, std::vector<engine::Vec2> outline);

}  // namespace game
