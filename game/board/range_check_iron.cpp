#include "game/board/range_check_iron.h"

#include "engine/core/context.h"
#include "game/board/game_play.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/level/level_manager.h"
#include "game/progression/quest_manager.h"

namespace game {

void RangeCheckIron::ResetData() {
  OnIronDropClaim.Clear();
  numberIron = 0;
  isWin = endGame = false;
  counterTimeCheck = kCounterStart;
}

void RangeCheckIron::OnIronEnter(Iron& iron) {
  if (GamePlay* board = GamePlay::instance.get(); board && !board->isAllowRangeCheck) return;
  if (!iron.isTrigger) {
    OnIronDropClaim.Invoke(1);
    if (LevelManager* manager = LevelManager::instance.get()) --manager->objectLeft;
    ++numberIron;
  }
  iron.isTrigger = true;
  CheckWin(true);
}

void RangeCheckIron::CheckWin(bool updateData) {
  const LevelManager* manager = LevelManager::instance.get();
  const Level* level = manager ? manager->currentLevel.get() : nullptr;
  if (endGame || !level) return;
  if (updateData)
    if (QuestManager* quests = QuestManager::ins.get()) quests->AddQuestCollectWooden();
  for (const auto& ref : level->irons) {
    const Iron* iron = ref.get();
    if (!iron) continue;
    if (!iron->isTrigger) return;
    for (const auto& link : iron->screws_holes)
      if (link.hasZidud) return;
  }
  isWin = true;
}

void RangeCheckIron::Update() {
  if (LevelManager* manager = LevelManager::instance.get(); manager && isWin) {
    isWin = false;
    endGame = true;
    manager->Victory();
  }
  counterTimeCheck += context().time.deltaTime;
  if (counterTimeCheck > kPeriodicTest && !endGame) CheckWin(false);
}

}  // namespace game
