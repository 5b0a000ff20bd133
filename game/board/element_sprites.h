#pragma once
// The drawings of the board's special screws and elements: keys and key locks,
// plate-count locks, ice, moving locks, chocolate and the first-level tutorial's
// arrow and ring. Drawn white where the game tints them (key colours).

#include "engine/core/math.h"
#include "engine/fwd.h"
#include "game/board/zidud_lock_key_color.h"

namespace game {

namespace element_sprites {
inline constexpr const char* kKey = "element_key";              ///< a key, about 0.5 long, white
inline constexpr const char* kKeyRope = "element_key_rope";      ///< the key's short rope
inline constexpr const char* kLockBody = "element_lock_body";    ///< a padlock over a screw, white
inline constexpr const char* kKeyHole1 = "element_key_hole_1";   ///< one key hole
inline constexpr const char* kKeyHole2 = "element_key_hole_2";   ///< two key holes
inline constexpr const char* kCountLock = "element_count_lock";  ///< the plate-count lock's backing
inline constexpr const char* kIce0 = "element_ice_0";            ///< ice with no crack missing
inline constexpr const char* kIce1 = "element_ice_1";            ///< ice one crack from free
inline constexpr const char* kIce2 = "element_ice_2";            ///< whole ice
inline constexpr const char* kMovingLock = "element_moving_lock";  ///< the moving lock's clamp
inline constexpr const char* kChocolate = "element_chocolate";      ///< chocolate over a screw
inline constexpr const char* kArrow = "element_arrow";              ///< the tutorial's arrow, tip down
inline constexpr const char* kRing = "element_ring";  ///< a thin ring: the tutorial's target, the screw highlight's outlines
}  // namespace element_sprites

/// The tint of a key colour.
engine::Color KeyTint(ZidudLockKeyColor color);

/// Adds the element drawings to `registry`.
void RegisterElementSprites(engine::SpriteRegistry& registry);

}  // namespace game
