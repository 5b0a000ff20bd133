#pragma once
// The per-step booster holder: a start boost of time and a hammer granted for
// the step; every step starts with neither.

#include "game/core/singleton_component.h"

namespace game {

class BoosterManager final : public Singleton<BoosterManager> {
 public:
  float bonusTime = 0;
  bool hammerBooster = false;

  /// Made on first use.
  static BoosterManager& GetInstance(engine::Context& context) { return Ins(context); }
  /// A new step: nothing held.
  void ResetBooster();
};

}  // namespace game
