#pragma once
// The board's procedural drawings, in the board palette: backboard, screws,
// holes, plates and the few icons the board shows.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/fwd.h"
#include "game/board/board_palette.h"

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
/// The workbench the board lies on, 9 x 16 (0.5625 x 1), drawn over its wood (`board_palette::kBench`).
inline constexpr const char* kWorkbench = "workbench";
}  // namespace sprites

/// Adds the board's drawings to `registry`.
void RegisterBoardSprites(engine::SpriteRegistry& registry);

/// The drive cut into a screw head.
enum class ScrewDrive { Slot, Cross, Hex, Star, Square, Triangle };

/// A screw head's look: its face, the rim around it, the drive and its colour, and a ring of studs on the face.
struct ScrewHeadLook {
  engine::Color head, rim, drive;
  ScrewDrive cut = ScrewDrive::Slot;
  bool studs = false;
};

/// The plain steel head of `sprites::kScrewHead`.
inline constexpr ScrewHeadLook kPlainScrewHead{board_palette::kScrewHead, board_palette::kScrewRim,
                                               board_palette::kScrewSlot};

/// Registers under `name` a screw head of diameter 0.5 drawn with `look`.
void RegisterScrewHead(engine::SpriteRegistry& registry, std::string name, const ScrewHeadLook& look);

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
