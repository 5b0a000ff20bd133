/*
 * Drops the time bonus and the hammer grant together.
 */
#include "game/board/booster_manager.h"

namespace game {

void BoosterManager::ResetBooster() {
  bonusTime = 0;
  hammerBooster = false;
}

}  // namespace game
