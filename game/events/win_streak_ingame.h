#pragma once
// The win streak's effects inside a level: the starting boosters played at
// the set-up of each step, and the hourglass a pressed marker plate hands in.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class FXStartWinStreak;
class Iron;

class WinStreakIngame final : public engine::Component {
 public:
  /// Seconds an hourglass adds to the level clock.
  static constexpr float kHourGlassSeconds = 10;
  /// The fireball prefab of the lightning burns.
  std::string obj_lightning = "Fireball";
  /// The effects' views (set by the scene's builder).
  engine::Ref<FXStartWinStreak> fXStartWinStreak;

  /// At the set-up of each step: places the streak's markers and plays the starting-booster effect that is due.
  void CheckLightning();
  /// An hourglass plate was pressed, came free or was broken: a small hourglass flies to the clock with its time.
  void ClickHourGlass(Iron& plate);
};

}  // namespace game
