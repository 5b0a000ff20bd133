#include "game/events/lava_quest_steps.h"

#include <algorithm>
#include <cmath>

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
    const std::int32_t high = std::min(maxWin, data.olduserLeftLavaQuest);
    data.userLeftLavaQuest = high < minWin ? minWin : random.Range(minWin, high + 1);
  }
}

void LavaQuestFailStep(SaveData& data, engine::Random& random) {
  data.processLavaQuest = std::min(data.processLavaQuest + 1, kLavaQuestLastStep);
  data.olduserLeftLavaQuest = data.userLeftLavaQuest;
  data.userLeftLavaQuest = KeepShare(data.olduserLeftLavaQuest, 0.6f, 0.8f, random) - 1;
}

void LavaQuestCloseForToday(SaveData& data) {
  data.loseLavaQuestToday = true;
  data.timeLoseLava = kLavaQuestLossCoolDown;
}

}  // namespace game
