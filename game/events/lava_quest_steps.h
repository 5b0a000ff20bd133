#pragma once
// Dira Deror's step after a level: a win moves the player one step on and
// thins the field of players left; a loss moves the step on too and thins
// it harder, one more player out.

#include <cstdint>

#include "engine/fwd.h"
#include "engine/time/date_time.h"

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
/// Seconds from `localTime` to the next local midnight.
std::int32_t SecondsToMidnight(const engine::DateTime& localTime);
/// A lost run closes Dira Deror for today: the cool-down is the rest of the day, at most the cap.
void LavaQuestCloseForToday(SaveData& data, std::int32_t secondsToMidnight);
/// Books a lost run's fall once: the step advances, the field thins and the run ends. False when no run was
/// going, so a second popup's quit or retry for the same loss books nothing.
bool LavaQuestBookLoss(SaveData& data, engine::Random& random);
/// The gold the players still standing at the end share: 10 times 1000 divided among them, none with no one left.
std::int32_t LavaQuestReward(std::int32_t playersLeft);

}  // namespace game
