#pragma once
// The races' ship as a figure: a hull in its skin's colours with a window
// and fins, and a flame behind it that flickers while "animation" plays.

#include <memory>
#include <string>
#include <string_view>

#include "engine/fwd.h"
#include "game/ui/kit/kit_layout.h"

namespace game {

/// The player's ship and an opponent's.
inline constexpr std::string_view kPlayerShipSkin = "Blue";
inline constexpr std::string_view kOpponentShipSkin = "Red";

/// The ship's size on the races' lanes and buttons, in canvas units a skeleton unit.
inline constexpr float kRaceShipUnits = 0.85f;

/// A flame pointing left from its pivot, 12 units long (the ships' and the jetpacks').
inline constexpr const char* kFlameSprite = "race_ship_flame";

/// The skin of a mission stage's ship: "01" for stage 1.
std::string StageShipSkin(std::int32_t stage);

/// The ship skeleton: skins "Blue", "Red" and one per stage; "animation" (flying, looping), "Idle" (hovering)
/// and "Open" (a loop-the-loop of joy).
std::shared_ptr<const engine::SkeletonData> RaceShipSkeleton();

/// Adds the ship's drawings.
void RegisterRaceShipSprites(engine::SpriteRegistry& registry);

/// A ship pointing right, `units` canvas units a skeleton unit, at `at` under `parent`, flying in `skin`.
engine::SkeletonGraphic& AddRaceShip(engine::Context& context, engine::Transform& parent, const kit::Placement& at,
                                     std::string_view skin, float units = 1);

/// Puts the ship in `skin`, in its set-up pose, flying.
void ShowRaceShipSkin(engine::SkeletonGraphic& ship, std::string_view skin);

}  // namespace game
