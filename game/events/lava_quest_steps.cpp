/*
 * Turns one level result into the run's new saved state: the step, the field of players and, for a
 * loss, the end of the run. Both step functions copy the current field into olduserLeftLavaQuest
 * before drawing the new one from that copy, so the save holds the counts before and after. Losses
 * are booked through LavaQuestBookLoss, which clears startSessionLava once the fail step is done.
 */
#include "game/events/lava_quest_steps.h"

#include <algorithm>
#include <cmath>

#include "engine/time/date_time.h"
#include "engine/util/random.h"
#include "game/core/save_data.h"

namespace game {
namespace {

// Halves round to the even neighbour.
std::int32_t KeepShare(std::int32_t players, float low, float high, engine::Random& random) {
  return static_cast<std::int32_t>(std::nearbyint(random.Range(low, high) * static_cast<float>(players)));
}

}  // namespace

void LavaQuestWinStep(SaveData& data, std::int32_t minWin, std::int32_t maxWin, engine::Random& random) {
  const std::int32_t step = data.processLavaQuest + 1;
  data.processLavaQuest = std::min(step, kLavaQuestLastStep);
  data.olduserLeftLavaQuest = data.userLeftLavaQuest;
  if (step < kLavaQuestLastStep) {
    data.userLeftLavaQuest = KeepShare(data.olduserLeftLavaQuest, 0.7f, 0.8f, random);
  } else {
    // The + 1 below lets the upper bound itself be drawn: bounds 5 and 20 with 12 players left
    // give 5 to 12.
    const std::int32_t high = std::min(maxWin, data.olduserLeftLavaQuest);
    data.userLeftLavaQuest = high < minWin ? minWin : random.Range(minWin, high + 1);
  }
}

void LavaQuestFailStep(SaveData& data, engine::Random& random) {
  data.processLavaQuest = std::min(data.processLavaQuest + 1, kLavaQuestLastStep);
  data.olduserLeftLavaQuest = data.userLeftLavaQuest;
  data.userLeftLavaQuest = KeepShare(data.olduserLeftLavaQuest, 0.6f, 0.8f, random) - 1;
}

std::int32_t SecondsToMidnight(const engine::DateTime& localTime) {
  constexpr std::int32_t kDay = 86400;
  return kDay - (localTime.hour() * 3600 + localTime.minute() * 60 + localTime.second());
}

void LavaQuestCloseForToday(SaveData& data, std::int32_t secondsToMidnight) {
  data.loseLavaQuestToday = true;
  data.timeLoseLava = std::min(secondsToMidnight, kLavaQuestLossCoolDown);
}

bool LavaQuestBookLoss(SaveData& data, engine::Random& random) {
  if (!data.startSessionLava) return false;
  LavaQuestFailStep(data, random);
  data.startSessionLava = false;
  return true;
}

std::int32_t LavaQuestReward(std::int32_t playersLeft) {
  constexpr std::int32_t kPot = 1000;
  constexpr std::int32_t kGoldPerShare = 10;
  // The inner division drops its remainder before the tenfold: 7 players left give 10 * 142 =
  // 1420, not 1428.
  return playersLeft > 0 ? kGoldPerShare * (kPot / playersLeft) : 0;
}

}  // namespace game
