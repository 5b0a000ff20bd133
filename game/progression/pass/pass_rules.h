#pragma once
// The wood pass's rules over the save record: which tiers are reached and
// claimable, how woods pass tiers, the bank, and the season clock. Pure: the
// manager applies them, the screens read them.

#include <cstdint>

#include "engine/time/date_time.h"
#include "game/progression/pass/pass_data.h"

namespace game {

struct SaveData;

/// Woods per bank step, gold per step and the most steps the bank pays.
inline constexpr std::int32_t kBankWoodStep = 500;
inline constexpr std::int32_t kBankGoldStep = 100;
inline constexpr std::int32_t kBankMaxSteps = 45;
/// The woods of one bar round past the last tier.
inline constexpr std::int32_t kLastTierRound = 100;

/// The woods from tier `tier` to the next: the next tier's requirement, or 100 past the last tier.
std::int32_t RequirementAfter(const PassTable& table, std::int32_t tier);

/// Tier 0 always; tier t when passed, or when it is the next one and the woods match its requirement exactly.
bool IsTierReached(const SaveData& data, const PassTable& table, std::int32_t tier);

/// Reached and not yet claimed; the pass side also needs the pass bought.
bool CanClaim(const SaveData& data, const PassTable& table, std::int32_t tier, bool vip);

/// Passes the tiers the stored woods reach: the first when the woods reach its requirement, then up to 25 more
/// while the rest exceeds the next one. Returns the tiers passed.
std::int32_t AdvanceTiers(SaveData& data, const PassTable& table);

/// The home badge: unclaimed rewards of tiers 0 to the passed one, and of the next tier when reached exactly.
std::int32_t ClaimableCount(const SaveData& data, const PassTable& table);

/// The wood popup's badge: unclaimed rewards of tiers 0 to the passed one only.
std::int32_t ClaimableUpToLevel(const SaveData& data);
/// Unclaimed rewards of tiers 0 to `tier`.
std::int32_t ClaimableUpTo(const SaveData& data, std::int32_t tier);

/// The bank's gold past the last tier: 100 per full 500 woods, at most 4500; 0 below the last tier.
std::int32_t BankGold(const SaveData& data);

/// The progress toward the next tier, 0 to 1 (past the last tier, within the current 100-wood round).
float TierProgress(const SaveData& data, const PassTable& table);

/// Seconds from `now` to 00:00:00 of the first day of the next month.
std::int32_t SeasonSecondsLeft(engine::DateTime now);

/// Whether `now` lies in a later month than the stored season; never before a season is stored.
bool IsNewSeason(const SaveData& data, engine::DateTime now);

}  // namespace game
