#pragma once
// Dozur Evezori, the weekly ladder: win a stage's levels in a row; losing a
// life sets the run back to 0. So far only the points that wins add and the
// loss; the season record, its stages and the bots come with the ladder itself.

#include <cstdint>

#include "game/core/singleton_component.h"

namespace game {

class EventSpaceMissionManager final : public SingletonComponent<EventSpaceMissionManager> {
 public:
  /// The ladder's season is loaded.
  bool IsInit = false;
  /// The ladder runs and the player is in it.
  bool eventRunning = false;
  /// Points won in levels and not yet banked by the home screen.
  std::int32_t waitingPoint = 0;
  /// The player's banked points in the current stage.
  std::int32_t rankPoint = 0;
  /// Wins in a row the current stage asks for.
  std::int32_t requestLevel = 0;

  /// A level won: adds pending points while the ladder runs.
  void AddPoint(std::int32_t point);
  /// A life was lost: a player still below the stage's target starts the run again.
  void UserLoseProgress();
};

}  // namespace game
