/*
 * Turns plates that enter the trigger strip into counts, pass wood and a win. OnTriggerEnter2D
 * passes tagged plates to OnIronEnter, which updates the counters, records them under the current
 * move and runs CheckWin. CheckWin only raises isWin; Update declares the win once the screen is
 * unblocked. ResetData has to run before InitFirstTime, because it would wipe the record for move
 * 0 that undo falls back to.
 */
#include "game/board/range_check_iron.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween_manager.h"
#include "game/board/game_play.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/play_screen.h"
#include "game/board/undo_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/level/level_manager.h"
#include "game/progression/master_pass_manager.h"
#include "game/progression/quest_manager.h"

namespace game {
namespace {

bool SecondStep() {
  const SaveData* data = DataManager::LiveData();
  return data && data->isNextLevel;
}

}  // namespace

void RangeCheckIron::AddPassWood(std::int32_t wood) {
  MasterPassManager* pass = MasterPassManager::ins.get();
  if (!pass) return;
  pass->woodClaimForPass += wood;
  if (SecondStep()) pass->woodClaimForPass_step2 += wood;
}

void RangeCheckIron::Start() {
  const engine::Vec3 scale = transform().localScale();
  transform().SetLocalScale({kStripWidth, scale.y, scale.z});
}

void RangeCheckIron::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& object = other.gameObject();
  if (!object.CompareTag("Iron")) return;
  if (Iron* iron = object.GetComponent<Iron>()) OnIronEnter(*iron);
}

void RangeCheckIron::ResetData() {
  OnIronDropClaim.Clear();
  numberIron = 0;
  isWin = endGame = false;
  // From -10 the counter needs over 15 seconds of delta time to pass 5, so until then only a fall
  // runs the win test.
  counterTimeCheck = kCounterStart;
  stepIronTrigger.clear();
}

void RangeCheckIron::InitFirstTime(std::int32_t objectLeft) {
  stepIronTrigger.clear();
  stepIronTrigger[0] = {0, objectLeft};
}

void RangeCheckIron::OnIronEnter(Iron& iron) {
  if (const GamePlay* play = board.get(); play && !play->isAllowRangeCheck) return;
  LevelManager* manager = levelManager.get();
  // A burning plate that already earned its wood is counted by its burn.
  if (!iron.isTrigger && !iron.isBurnt) {
    // A plate that enters again has isTrigger set and skips this block, so it adds no wood and
    // lowers objectLeft only once.
    AddPassWood(1);
    OnIronDropClaim.Invoke(1);
    if (manager) --manager->objectLeft;
    ++numberIron;
    if (GameConfig* config = GameConfig::instance.get(); config && config->isBracketEvent && iron.isEventBracket)
      ++config->eventBracketCount;
  }
  iron.isTrigger = true;
  const std::int32_t move = history ? history->CurrentCoutMove() : 0;
  // Each further fall in the same move overwrites the record. Two plates falling at move 3 with 4
  // counted before leave numberIron 6 there.
  stepIronTrigger[move] = {numberIron, manager ? manager->objectLeft : 0};
  CheckWin(true);
  context()
      .tweens()
      .DelayedCall(kFxDelay,
                   [play = board, &iron] {
                     // The board is captured as a Ref and tested again here because it may be gone
                     // when the delay ends. A plate at x = 5 shows its effect at 3.5.
                     if (GamePlay* p = play.get())
                       p->PlayFXWoodClaim(std::clamp(iron.transform().position().x, -kFxHalfWidth, kFxHalfWidth),
                                              kFxY, 0);
                   })
      .SetTarget(iron);
}

void RangeCheckIron::CheckWin(bool updateData) {
  const LevelManager* manager = levelManager.get();
  const Level* level = manager ? manager->currentLevel.get() : nullptr;
  if (endGame || !level) return;
  // Only a fall passes true. The periodic test runs every frame and would otherwise advance the
  // quest each time.
  if (updateData) {
    if (QuestManager* quests = QuestManager::ins.get()) quests->AddQuestCollectWooden();
    if (GamePlay* play = board.get()) play->SetStatusHammerButton();
  }
  // Empty references are skipped, so a plate that no longer exists cannot hold up the win. One
  // unfallen plate, or one hole with a screw, ends the test early.
  for (const auto& ref : level->irons) {
    const Iron* iron = ref.get();
    if (!iron) continue;
    if (!iron->isTrigger) return;
    for (const auto& link : iron->screws_holes)
      if (link.hasZidud) return;
  }
  isWin = true;
}

void RangeCheckIron::UndoAction(std::int32_t countMove) {
  if (countMove < 0) return;
  // Finds the first record later than countMove; the one before it is the state to restore. With
  // records at 0, 2 and 5, undoing to move 4 restores the record of 2 and erases that of 5.
  auto after = stepIronTrigger.upper_bound(countMove);
  if (after == stepIronTrigger.begin()) return;
  const GameStateMode record = std::prev(after)->second;
  // The records of the undone moves go: a later move at those counts starts afresh.
  stepIronTrigger.erase(after, stepIronTrigger.end());
  // With 7 plates counted and 5 in the record, taken is 2 and the pass loses 2 wood.
  const std::int32_t taken = numberIron - record.numberIron;
  numberIron = record.numberIron;
  if (LevelManager* manager = levelManager.get()) manager->objectLeft = record.objectLeft;
  if (taken > 0) AddPassWood(-taken);
}

void RangeCheckIron::Update() {
  if (PlayScreen* screen = board ? board->playScreen.get() : nullptr; screen && isWin && !screen->IsBlockPlay()) {
    // The flags change before the event is raised, so handlers see a finished step and a CheckWin
    // they cause returns at once.
    isWin = false;
    screen->SetBlockPlay(true);
    endGame = true;
    OnBoardCleared.Invoke();
  }
  counterTimeCheck += context().time.deltaTime;
  if (counterTimeCheck > kPeriodicTest && !endGame) CheckWin(false);
}

}  // namespace game
