#pragma once
// The Jetpack Ride ladder's rider: the flights, falls and the claim that the
// ladder screen plays on it, all on track 0, each handing over to the pose
// that follows it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class BalloonRiseCharacterControl final : public engine::Component {
 public:
  engine::Ref<engine::SkeletonGraphic> charSkeleton;
  /// The rider is airborne.
  bool _isFly = false;

  /// Takes off (unless airborne already) and hovers.
  void FlyUp();
  /// Hovers on with `isFly`, else lands and stands.
  void EndFlyUp(bool isFly);
  /// The jetpack fails; with `showFailIdle` the rider then wobbles in the air.
  void FlyFalse(bool showFailIdle);
  /// Comes down after a failure and stands.
  void FlyFalseEnd();
  /// Cheers for a claimed box, then hovers while the stage has progress, else stands.
  void ClaimReward(bool hovering);

 private:
  void Play(const char* animation, bool loop);
  // Plays `animation` once, then `next` looping `pause` seconds after it ends.
  void PlayThen(const char* animation, const char* next, float pause);
};

}  // namespace game
