#pragma once
// The Jetpack Ride's figures: the home button's rocket, the ladder's rider
// (the screw character with a jetpack on its back) and the sky the ladder
// climbs through, with the animations the button and the ladder play.

#include <memory>
#include <string>

#include "engine/fwd.h"

namespace game {

/// The rider's animations, played by the ladder screen.
namespace rider_animations {
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kFlyUp = "Fly_FlyUp";
inline constexpr const char* kFlyIdle = "Fly_FlyIdle";
inline constexpr const char* kFlyDown = "Fly_FlyDown";
inline constexpr const char* kFailIdle = "Fail_FlyFailIdle";
inline constexpr const char* kFailDown = "Fail_FlyFailDown";
inline constexpr const char* kFail = "Fail_FlyFail";
inline constexpr const char* kClaim = "Claim";
}  // namespace rider_animations

/// The sky behind the ladder: clouds at the foot, space at the top (1 x 2).
inline constexpr const char* kJetpackSkySprite = "jetpack_sky";

/// The rocket: "Start" (lift-off into place), "Idle" (hovering, looping) and "End" (a sputtering shake).
std::shared_ptr<const engine::SkeletonData> JetpackRocketSkeleton();

/// The home button's two background layers, behind the rocket, with the rocket's "Start", "Idle" and "End":
/// clouds drifting low (layer 1) and stars twinkling above them (layer 2).
std::shared_ptr<const engine::SkeletonData> JetpackCloudsSkeleton();
std::shared_ptr<const engine::SkeletonData> JetpackStarsSkeleton();

/// A stage's prize box on the ladder: still in "Idle", bursting open in "Break".
std::shared_ptr<const engine::SkeletonData> JetpackBoxSkeleton();

/// The rider wearing the screw head `headSprite`: standing in "Idle", and the flights and falls the ladder plays.
std::shared_ptr<const engine::SkeletonData> JetpackRiderSkeleton(const std::string& headSprite);

/// Adds the rocket's, the jetpack's and the sky's drawings.
void RegisterJetpackSprites(engine::SpriteRegistry& registry);

}  // namespace game
