#pragma once
// The board's procedural drawings, in the board palette: backboard, screws,
// holes, plates and the few icons the board shows.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/fwd.h"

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

/// Names of the plate woods a level record may give (`spriteName`).
namespace woods {
inline constexpr const char* kWood = "wood";
inline constexpr const char* kWoodLight = "wood_light";
inline constexpr const char* kWoodDark = "wood_dark";
}  // namespace woods

/// Registers under `name` a plate of `outline` (in the plate's units, concave allowed) in the
/// wood `woodName` (plain wood for a name it does not know), with its soft shadow.
void RegisterPlate(engine::SpriteRegistry& registry, std::string name, std::string_view woodName,
                   std::vector<engine::Vec2> outline);

}  // namespace game
