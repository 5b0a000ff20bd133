/*
 * Resets run-time settings when the component is enabled and prepares two parts of the live save
 * record. Both set-ups edit the record in place and do nothing before a load has provided one.
 * They do not write it, so their changes reach the store with a later save.
 */
#include "game/core/game_config.h"

#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/game_const.h"

namespace game {

void GameConfig::OnEnable() {
  lastTriggerPop = GameConst::ORIGINAL_TIME;
  lastLimitedOfferTrigger = GameConst::ORIGINAL_TIME;
  // emplace keeps the first pair: (12, 3) followed by (12, 7) leaves 12 mapped to 3 and logs the
  // second.
  for (const LevelPair& pair : allExtraLevelPairs)
    if (!extraLevelPairsDictionary.emplace(pair.levelID, pair.indexLevelID).second)
      engine::log::Error("GameConfig: level {} is listed twice in allExtraLevelPairs", pair.levelID);
  allowCountAds = false;
  canPopDailyReward = true;
  lastInterCappingAfterAds = engine::DateTime::Now(context().wallClock());
}

void GameConfig::SetupDayPlayed() {
  SaveData* record = DataManager::LiveData();
  if (!record) return;
  SaveData& data = *record;
  const std::int32_t today = GameConst::DaysSinceOriginal(engine::DateTime::Now(context().wallClock()));
  // The first call just marks the day. With day 200 stored, day 203 adds 1 to countDayPlayed; a
  // clock set back changes nothing.
  if (data.currentDayPlayed <= 0) {
    data.currentDayPlayed = today;
  } else if (data.currentDayPlayed < today) {
    ++data.countDayPlayed;
    data.currentDayPlayed = today;
  }
}

void GameConfig::SetupDailyChallenge() {
  SaveData* record = DataManager::LiveData();
  if (!record) return;
  SaveData& data = *record;
  constexpr std::size_t kCalendarDays = 42;
  constexpr std::size_t kRewardSteps = 5;
  // A shorter list than the grid (not only an empty one) is filled up: every cell is indexed.
  if (data.allDailyChallengeStatus.size() < kCalendarDays) data.allDailyChallengeStatus.resize(kCalendarDays, false);
  // resize keeps existing flags: three stored steps gain two false ones, and a longer list is not
  // cut.
  if (data.allDailyChallengeRewardStatus.size() < kRewardSteps) data.allDailyChallengeRewardStatus.resize(kRewardSteps, false);
  if (data.allDailyChallengeUnlockStatus.size() < kCalendarDays)
    data.allDailyChallengeUnlockStatus.resize(kCalendarDays, false);
}

}  // namespace game
