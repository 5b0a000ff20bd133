#pragma once
// The scenes behind the screens, drawn in the kit's flat style: the valley
// that Home's level path climbs, and the wooden sign the game's name is on.

#include <string_view>

#include "engine/fwd.h"

namespace game::kit {

/// A valley under a sky, a road winding up its middle to the hills (3.6 x 6.4).
inline constexpr std::string_view kValleySprite = "kit_scene_valley";
/// A plank screwed on at its four corners (3 x 1.2).
inline constexpr std::string_view kSignSprite = "kit_scene_sign";

/// Registers the scenes.
void RegisterScenerySprites(engine::SpriteRegistry& registry);

/// The scene `sprite` stretched over `parent`, behind its other children; it takes no touches.
engine::UiImage& AddScenery(engine::Context& context, engine::Transform& parent, std::string_view sprite);

}  // namespace game::kit
