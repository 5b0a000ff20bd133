#pragma once
// The wood pass: the level's wood counters, raised for each plate collected
// and lowered when undo takes one back, and the season clock (a season is a
// calendar month). Tiers, rewards and the season reset come with the pass screens.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class MasterPassManager final : public engine::Component {
 public:
  static inline engine::Ref<MasterPassManager> ins;
  /// Wood collected for the pass in the current level.
  std::int32_t woodClaimForPass = 0;
  /// The part of it collected on the second step.
  std::int32_t woodClaimForPass_step2 = 0;
  /// Seconds until 00:00 of the first day of the next month.
  std::int32_t timeLeft = 0;

  /// Recomputes the season's seconds left from trusted time and restarts its countdown.
  void CalculateTimeLeft();
  /// The season reset's lives: the cap back to the least (the VIP tier's extra lives end), lives above it cut to
  /// it with their refill stopped; fewer lives keep refilling.
  void ResetPassLives();

  void Awake() override { ins = this; }

 private:
  engine::Routine ie_demGiay();

  engine::RoutineHandle countdown_;
};

}  // namespace game
