#pragma once
// The two weekly treasures: the screw treasure runs Monday to Thursday, the
// rainbow (special) treasure Friday to Sunday, both from saved level index 30.
// The first check of a window in a new week clears both tracks. Wins feed the
// screw treasure's pending score; the win popup and the home screen bank it.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/date_time.h"

namespace game {

class BigEventTreasureManager final : public engine::Component {
 public:
  /// The instance; set when the component is created.
  static inline engine::Ref<BigEventTreasureManager> ins;
  /// Saved level index from which the treasures run.
  static constexpr std::int32_t kUnlockLevel = 30;

  /// The weekly check ran in this run (the home screen checks only while it is false).
  bool checkMotLan = false;
  /// Pending screw points of the level being played or just won.
  std::int32_t scoreThisLevel_zidud = 0;
  /// Seconds left in the screw window; 0 while it does not run.
  std::int32_t timeLeftZidudTreasure = 0;
  /// Pending special points.
  std::int32_t scoreThisLevel_special = 0;
  /// Seconds left in the special window; 0 while it does not run (at least 1 shows the rainbow plates).
  std::int32_t timeLeftSpecialTreasure = 0;

  /// Friday to Sunday belong to the special treasure, Monday to Thursday to the screw treasure.
  static bool IsSpecialTreasureDay(engine::DayOfWeek day);
  /// Starts the window of today's treasure, from the unlock level on.
  void CheckWhatEvent();
  /// Clears both treasures (their saved progress and windows).
  void ResetBigEvent();
  /// Adds screw points while the screw window runs and the treasure is started.
  void AddZidud(std::int32_t num);

  void Awake() override { ins = this; }

 private:
  enum class Treasure { Zidud, Special };
  /// The window check of one treasure.
  void CheckTreasureTime(Treasure treasure);
  /// Counts a window down; at its end clears both treasures and checks again.
  engine::Routine CountWindow(Treasure treasure, std::int32_t time);
  std::int32_t& TimeLeft(Treasure treasure);
};

}  // namespace game
