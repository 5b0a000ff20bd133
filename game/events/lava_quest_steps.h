#pragma once
// Dira Deror's step after a level: a win moves the player one step on and
// thins the field of players left; a loss moves the step on too and thins
// it harder, one more player out.

#include <cstdint>

#include "engine/fwd.h"

namespace game {

struct SaveData;

/// Dira Deror's last step.
inline constexpr std::int32_t kLavaQuestLastStep = 7;

/// A won level: the step advances; before the last step 70-80 % of the players stay, at the last a
/// number from `minWin` to min(`maxWin`, players left).
void LavaQuestWinStep(SaveData& data, std::int32_t minWin, std::int32_t maxWin, engine::Random& random);
/// A lost level: the step advances and 60-80 % of the players stay, less one.
void LavaQuestFailStep(SaveData& data, engine::Random& random);

/// The longest Dira Deror cool-down a lost run starts, in seconds.
inline constexpr std::int32_t kLavaQuestLossCoolDown = 1800;
/// A lost run closes Dira Deror for today and starts its cool-down. The cool-down is the rest of the
/// Dira Deror day, at most the cap; the day's clock lives in the Dira Deror popup, which the level
/// screen does not have, so the cap stands.
void LavaQuestCloseForToday(SaveData& data);

}  // namespace game
