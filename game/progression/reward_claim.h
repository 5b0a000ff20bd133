#pragma once
// The one road by which rewards are granted: the check of rewards that come
// from outside and the grant of each kind into the save record.

#include <cstdint>
#include <string>
#include <vector>

#include "game/progression/bonus_items.h"

namespace game {

/// A reward as remote configuration or a server gives it, before it is checked.
struct OutsideReward {
  std::int64_t kind = 0;
  std::int64_t itemValue1 = 0;
  std::int64_t itemValue2 = 0;
};

/// The highest 0-based level a LEVEL reward may move the player to.
std::int32_t LastRewardLevel();

/// The rewards the game can grant, in order: unknown kinds, kinds that grant nothing and amounts of 0, below or
/// beyond 32 bits are skipped with a log; a LEVEL is clamped to the playable levels (it names a level, not an amount).
std::vector<BonusItems> CheckRewards(const std::vector<OutsideReward>& rewards);
std::vector<BonusItems> CheckRewards(const std::vector<BonusItems>& rewards);

/// True while the list holds a reward that needs internet time (unlimited lives).
bool NeedsInternetTime(const std::vector<BonusItems>& rewards);
/// Every reward of the list can be granted now: internet time is known where the list needs it.
bool CanGrantNow(const std::vector<BonusItems>& rewards);

/// Grants one reward into the live save record without saving; false when nothing could be granted (unlimited lives
/// while internet time is unknown, or no save record).
bool GrantReward(const BonusItems& reward, const std::string& placement);

}  // namespace game
