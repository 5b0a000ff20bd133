#pragma once
// The win streak's state that the board reads: how many plates get markers,
// the starting boosters of the level and whether their effect is playing.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class WinStreakManager final : public engine::Component {
 public:
  /// The win streak's manager, set when it is created.
  static inline engine::Ref<WinStreakManager> ins;
  /// Plates that get a lightning and an hourglass marker.
  std::int32_t streak_lightning = 0;
  std::int32_t streak_hourGlass = 0;
  /// Plates burnt at the start of the second step.
  std::int32_t starting_lightning = 0;
  /// Starting hourglasses.
  std::int32_t starting_houseGlass = 0;
  /// The starting-booster effect is playing; the board ignores taps meanwhile.
  bool playingStartingBooster = false;

  void Awake() override { ins = this; }
};

}  // namespace game
