#pragma once
// The hammer's strike: it grows in, swings, and at the impact sets off the
// board's explosion under its shock wave; then it goes.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class Iron;

class BoosterHammerControl final : public engine::Component {
 public:
  /// Seconds: the hammer grows in, waits, swings, and is gone this long after the impact.
  static constexpr float kGrow = 0.4f;
  static constexpr float kBeforeSwing = 0.5f;
  static constexpr float kSwing = 0.3f;
  static constexpr float kAfterImpact = 1;
  static constexpr float kLinger = 1;

  /// The shock wave; where it sits is the point of impact.
  engine::Ref<engine::GameObject> shockWaveFX;
  /// The hammer's figure with its animation "Hammer".
  engine::Ref<engine::SkeletonAnimation> hammerSkeleton;
  /// The clip of the impact.
  std::string hammerSound;
  /// The target handed over by the aiming, or none.
  engine::Ref<Iron> ironSelect;

  /// Plays the strike at `target` (or at nothing).
  void PlayHammerAttack(Iron* target);

 private:
  engine::Routine IEAttack();
};

}  // namespace game
