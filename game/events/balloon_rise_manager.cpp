#include "game/events/balloon_rise_manager.h"

namespace game {

void BalloonRiseManager::SetWinPoint(std::int32_t point) {
  if (eventRunning && score < maxScore) pendingScore += point;
}

void BalloonRiseManager::SetLose() {
  score += pendingScore;
  pendingScore = 0;
  std::int32_t stageStart = 0;
  for (std::int32_t start : stageStarts)
    if (start <= score) stageStart = start;
  score = stageStart;
}

}  // namespace game
