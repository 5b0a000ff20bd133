#include "game/ui/level/level_quit.h"

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/events/balloon_rise_manager.h"
#include "game/events/lava_quest_steps.h"
#include "game/ui/popups/level_exit.h"

namespace game::level_quit {
namespace {

engine::PreferenceStore* Store() {
  return DataManager::Exists() ? DataManager::instance->context().GetSubsystem<engine::PreferenceStore>() : nullptr;
}

}  // namespace

void MarkAtStake() {
  engine::PreferenceStore* store = Store();
  if (!store || store->GetInt(kAtStakeKey) == 1) return;
  store->SetInt(kAtStakeKey, 1);
  if (!store->Save()) engine::log::Error("The level's quit mark could not be written");
}

void ClearStake() {
  engine::PreferenceStore* store = Store();
  if (!store || store->GetInt(kAtStakeKey) != 1) return;
  store->DeleteKey(kAtStakeKey);
  store->Save();
}

void BookQuit() {
  SaveData* data = DataManager::LiveData();
  if (!data) return;
  // A Dira Deror run under way is lost, as a lost level loses it.
  if (data->startSessionLava && GameManager::Exists()) {
    LavaQuestCloseForToday(*data, SecondsToMidnight(GameManager::instance->GetTimeLocal()));
    LavaQuestBookLoss(*data, DataManager::instance->context().random());
  }
  level_exit::EndStreakAndScores();
  // No life is taken, so the ladder is told of the loss here.
  if (BalloonRiseManager::Exists()) BalloonRiseManager::instance->SetLose();
  // The mark goes in the same write as the bookkeeping: a kill in between can neither lose nor repeat it.
  if (engine::PreferenceStore* store = Store()) store->DeleteKey(kAtStakeKey);
  DataManager::instance->SaveData();
}

bool BookKilledLevel() {
  engine::PreferenceStore* store = Store();
  if (!store || store->GetInt(kAtStakeKey) != 1) return false;
  engine::log::Info("The last level was left by a closed app: it counts as a quit");
  BookQuit();
  return true;
}

}  // namespace game::level_quit
