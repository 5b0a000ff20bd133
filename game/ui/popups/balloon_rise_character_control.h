#pragma once
// The Jetpack Ride ladder's rider: the flights, falls and the claim that the
// ladder screen plays on it, all on track 0, each handing over to the pose
// that follows it, with the engine's sounds timed to them.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/fwd.h"

namespace game {

class BalloonRiseCharacterControl final : public engine::Component {
 public:
  engine::Ref<engine::SkeletonGraphic> charSkeleton;
  /// Clips of the box cheer, the lift-off, the hover and the failing engine.
  std::string fx_claim, fx_lauch, fx_idle, fx_fail;
  /// The rider is airborne.
  bool _isFly = false;

  /// Takes off (unless airborne already) and hovers.
  void FlyUp();
  /// Hovers on with `isFly`, else lands and stands (its engine failing when `playSound`).
  void EndFlyUp(bool isFly, bool playSound);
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
  float Length(const char* animation) const;
  // Plays `clip` after `delay` seconds when sound is on.
  engine::RoutineHandle PlayFx(const std::string& clip, float delay = 0);
  engine::Routine ie_PlayFx(std::string clip, float delay);
  void PlayIdleFx(float delay);

  // The hover sound still waiting to start; a take-off cancels it.
  engine::RoutineHandle idleFx_;
};

}  // namespace game
