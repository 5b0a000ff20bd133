/*
 * Settles what leaving a level means for analytics, the save, the ads and the event scores. The
 * functions keep no state of their own: each looks up the save data or a manager when called and
 * does without one that is missing. SendLevelFail reads isNextLevel, which ClearAttempt resets, so
 * the failure has to be sent before the attempt is cleared.
 */
#include "game/ui/popups/level_exit.h"

#include "game/analytics/analytics_service.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/level/level_manager.h"
#include "game/progression/master_pass_manager.h"
#include "game/progression/quest_manager.h"
#include "game/store/ads_inter_manager.h"
#include "game/store/ads_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/popups/level_screen_access.h"
#include "game/ui/ui_manager.h"

namespace game::level_exit {
// The saved level counts from 0 and the event from 1, so a saved level of 4 is sent as "5".
// Without save data nothing is sent; without a level manager the event still goes out, with 0 for
// the hit time and the objects left.
void SendLevelFail(std::int32_t duration, std::int32_t retryStage) {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  const LevelManager* manager = LevelManager::instance.get();
  Analytics().level_fail(std::to_string(data->level + 1), data->isNextLevel ? "2" : "1", duration, retryStage,
                         manager ? manager->timeHit : 0, manager ? manager->objectLeft : 0, false);
}

void ClearAttempt() {
  if (SaveData* data = DataManager::LiveData()) data->isNextLevel = false;
  if (GameManager* central = GameManager::instance.get()) central->buyNeverGiveUpThisLevel = false;
}

// With a level_show_inter of 5, saved levels 0 to 3 go straight on and saved level 4, the fifth
// level, is the first to ask for an ad. Missing save data or managers also lead straight to
// `then`, so leaving the level does not depend on ads.
void AfterInterstitial(const std::string& placement, std::function<void()> then) {
  const SaveData* data = DataManager::LiveData();
  const GameManager* central = GameManager::instance.get();
  AdsManager* ads = AdsManager::Ins.get();
  if (!data || !central || !ads || data->level < central->level_show_inter - 1) {
    then();
    return;
  }
  ads->ShowInterstitial(
      placement,
      [then = std::move(then)] {
        // Counted before `then` runs, so whatever that starts already finds the loss in the
        // capping. The manager is looked up here because the callback may run much later than the
        // call.
        if (AdsInterManager* capping = AdsInterManager::instance.get()) capping->CounterLose();
        then();
      },
      false);
}

// Balloon Rise hears of the loss from the life it costs (ReduceLife): told here too, it would count twice.
void EndStreakAndScores() {
  if (SaveData* data = DataManager::LiveData()) {
    data->winStreak = 0;
    data->accumulate_winstreak = 0;
    data->retryLevel = true;
  }
  // The level is lost for the wins-in-a-row quests too.
  if (QuestManager* quests = QuestManager::ins.get()) quests->ResetQuestLevelLienTiep();
  // Each manager is tested separately, so a missing one does not keep the others from being reset.
  if (MasterPassManager* pass = MasterPassManager::ins.get()) {
    pass->woodClaimForPass = 0;
    pass->woodClaimForPass_step2 = 0;
  }
  if (BigEventTreasureManager* treasure = BigEventTreasureManager::ins.get()) {
    treasure->scoreThisLevel_zidud = 0;
    treasure->scoreThisLevel_special = 0;
  }
}

// Gives 0 when there is no level screen, as Retries does.
std::int32_t PlayDuration() {
  const FormGame* screen = LevelScreen();
  return screen ? screen->GetTimePlay() : 0;
}

std::int32_t Retries() {
  const FormGame* screen = LevelScreen();
  return screen ? screen->GetTimeRetry() : 0;
}

}  // namespace game::level_exit
