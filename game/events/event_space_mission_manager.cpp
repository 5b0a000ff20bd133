#include "game/events/event_space_mission_manager.h"

namespace game {

void EventSpaceMissionManager::AddPoint(std::int32_t point) {
  if (eventRunning) waitingPoint += point;
}

void EventSpaceMissionManager::UserLoseProgress() {
  if (IsInit && eventRunning && rankPoint < requestLevel) rankPoint = 0;
}

}  // namespace game
