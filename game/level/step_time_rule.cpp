#include "game/level/step_time_rule.h"

#include <algorithm>

namespace game {
namespace {

constexpr std::int32_t kStep1Seconds = 60;
constexpr std::int32_t kStep2Seconds = 180;
constexpr std::int32_t kBonusFloor = 60;
constexpr std::int32_t kBonusCeiling = 300;
// The floats nearest the 32-bit range from inside (2^31 itself is one past it).
constexpr float kInt32Low = -2147483648.f;
constexpr float kInt32High = 2147483520.f;

}  // namespace

std::int32_t StepBaseTime(std::int32_t step, const std::optional<RemoteLevelTimeConfigModel>& perLevel) {
  const std::int32_t remote = !perLevel ? 0 : step == 2 ? perLevel->t2 : perLevel->t1;
  if (remote > 0) return remote;
  return step == 2 ? kStep2Seconds : kStep1Seconds;
}

std::int32_t StepTimeBudget(std::int32_t baseTime, float vipFactor, const std::optional<LevelsTimeRemoteModel>& bonus,
                            bool isChallenge) {
  // A remote base time near the 32-bit limit scales past it: held at the limit.
  const float scaled = std::clamp(static_cast<float>(baseTime) * vipFactor, kInt32Low, kInt32High);
  const auto budget = static_cast<std::int32_t>(scaled);
  if (isChallenge || !bonus) return budget;
  // Summed wide: the bonus is a remote value.
  const std::int64_t sum = std::int64_t{budget} + bonus->timeBonus;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, kBonusFloor, kBonusCeiling));
}

}  // namespace game
