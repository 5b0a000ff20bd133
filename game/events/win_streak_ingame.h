#pragma once
// The win streak's effects inside a level: the starting boosters played at
// the set-up of each step, and the hourglass a pressed marker plate hands in.

#include <string>

#include "engine/core/component.h"
#include "engine/routines/routine.h"

namespace game {

class Iron;

class WinStreakIngame final : public engine::Component {
 public:
  /// Seconds an hourglass adds to the level clock.
  static constexpr float kHourGlassSeconds = 10;
  /// Seconds the starting-booster effect plays (setting).
  float startingBoosterTime = 1.5f;
  /// The fireball prefab of the lightning burns.
  std::string obj_lightning = "Fireball";

  /// At the set-up of each step: plays the starting-booster effect that is due.
  void CheckLightning();
  /// An hourglass plate was pressed, came free or was broken: the level clock gains its time.
  void ClickHourGlass(Iron& plate);

 private:
  engine::Routine StartingBooster();
};

}  // namespace game
