#include "game/events/sky_race_manager.h"

#include "game/core/game_const.h"
#include "game/core/game_manager.h"

namespace game {

void SkyRaceManager::AddPoint(std::int32_t point) {
  if (!raceRunning) return;
  waitingPoint += point;
  if (GameManager* central = GameManager::instance.get())
    timeUpdatePoint = GameConst::SecondNumber(central->GetTimeLocal());
}

}  // namespace game
