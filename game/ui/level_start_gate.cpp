/*
 * Decides whether a level may start and, if so, clears the counters of the last attempt and
 * changes to the game scene. A refusal changes no saved value. Each manager is reset only if it
 * exists. No life is taken here; the check only reads the counts.
 */
#include "game/ui/level_start_gate.h"

#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/haptics_service.h"
#include "game/core/save_data.h"
#include "game/core/sound_service.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/progression/master_pass_manager.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

void Feedback(SOUND_TYPE cue) {
  Sound().PlaySound(cue);
  Haptics().TriggerVibrate();
}

}  // namespace

bool StartLevelGate(LevelStartFrom from, const std::function<void()>& openLives) {
  SaveData* data = DataManager::LiveData();
  if (!data) return false;
  // Either count is enough: life 0 with tl_live 1 still starts the level.
  if (data->life < 1 && data->tl_live < 1) {
    Feedback(SOUND_TYPE::POPUP_CLICK);
    if (openLives) openLives();
    return false;
  }
  ++data->countReplayThisLevel;
  if (GameManager* central = GameManager::instance.get()) {
    central->countFailInOneLevel = 0;
    central->buyNeverGiveUpThisLevel = false;
    central->isChallenge = false;
    // The gold of an earlier win must not count up again on the next visit of Home.
    central->winReward = 0;
  }
  if (GameConfig* config = GameConfig::instance.get()) config->eventBracketCount = 0;
  if (MasterPassManager* pass = MasterPassManager::ins.get()) pass->woodClaimForPass = pass->woodClaimForPass_step2 = 0;
  if (BigEventTreasureManager* treasures = BigEventTreasureManager::ins.get())
    treasures->scoreThisLevel_zidud = treasures->scoreThisLevel_special = 0;
  // This must come before ChangeScene, which is given the flag. A start from the level screen
  // leaves the flag as it was.
  if (from == LevelStartFrom::Home) data->isNextLevel = false;
  if (UIManager* shell = UIManager::instance.get()) shell->ChangeScene(Scene::Game, data->isNextLevel);
  Feedback(SOUND_TYPE::UI_CLICK);
  return true;
}

}  // namespace game
