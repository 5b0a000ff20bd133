#pragma once
// How long a step's countdown runs, from the base time, the remote per-level
// times, the VIP time factor and the remote time bonus.

#include <cstdint>
#include <optional>

#include "game/level/remote_level_time.h"
#include "game/level/remote_levels_time.h"

namespace game {

/// Step 1 runs 60 s and step 2 180 s, unless the level's remote time for that step is above 0.
std::int32_t StepBaseTime(std::int32_t step, const std::optional<RemoteLevelTimeConfigModel>& perLevel);

/// The budget times the VIP factor (fraction cut off); outside the daily
/// challenge, when a bonus row applies, plus its bonus and clamped to 60..300 s.
std::int32_t StepTimeBudget(std::int32_t baseTime, float vipFactor, const std::optional<LevelsTimeRemoteModel>& bonus,
                            bool isChallenge);

}  // namespace game
