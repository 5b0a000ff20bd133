#pragma once
// Balloon Rise: wins lift the player's balloon stage by stage; a lost life
// drops it back to the start of its stage. So far only the scores; the event
// record, its stages and its analytics come with the event itself.

#include <cstdint>
#include <vector>

#include "game/core/singleton_component.h"

namespace game {

class BalloonRiseManager final : public SingletonComponent<BalloonRiseManager> {
 public:
  /// The event runs and the player is in it.
  bool eventRunning = false;
  /// Points won in levels and not yet banked.
  std::int32_t pendingScore = 0;
  /// The player's banked score.
  std::int32_t score = 0;
  /// The score at which the event is complete.
  std::int32_t maxScore = 0;
  /// The score at which each stage starts, ascending.
  std::vector<std::int32_t> stageStarts;
  /// The saved state: the current milestone.
  struct BalloonRiseSaveModel {
    std::int32_t id = 0;
  } balloonRiseSaveModel;

  /// The player is in a running season.
  bool IsJoindEvent() const { return eventRunning; }

  /// A level won: adds pending points while the event runs and the player is below the maximum.
  void SetWinPoint(std::int32_t point);
  /// A life was lost: banks the pending points, then drops back to the start of the stage reached.
  void SetLose();
};

}  // namespace game
