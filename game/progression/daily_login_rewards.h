#pragma once
// The day's login rewards: a row of the login-bonus ladder, the seven-day
// login cards, and the daily reward ladder of free gold, ad gold and free
// boosters. Each claim grants and saves in one step and refuses what is not
// open, so a second press or a kill after it never pays twice.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/progression/chest_tile.h"
#include "game/progression/daily_bonus_manager.h"

namespace game {

struct SaveData;

/// Today as the login rewards count days: whole days since 2023-03-01 by trusted time.
std::int32_t LoginToday();

/// The name a ladder row's reward goes by in analytics: its kind, "_" and the amount (COIN_50).
std::string LoginBonusRewardName(const BonusItems& reward);

/// Whether ladder row `row` is the one to claim now.
bool LoginBonusOpen(const SaveData& data, const DailyBonusModel& row);
/// Claims ladder row `row` (its ad, when it has one, was watched): grants it with the place "daily_reward", moves the
/// ladder on and saves; a free row also marks `today` (days since 2023-03-01) as the day of a login claim and
/// counts the login quest. False, granting nothing, when the row is not the open one.
bool ClaimLoginBonus(const DailyBonusModel& row, std::int32_t today);

/// One seven-day login card's rewards (seconds of unlimited lives, counts otherwise).
struct DailyRewardCardData {
  std::int32_t rwLive = 0, rwKey = 0, rwHammer = 0, rwCoin = 0, rwUnscrew = 0, rwUndo = 0;
  /// The seventh card's look.
  bool day7 = false;
};
/// The seven cards, day 1 first.
const std::array<DailyRewardCardData, 7>& DailyRewardCards();
/// Seconds of lives the second to seventh cards add while "gift_live_login" is on.
inline constexpr std::int32_t kGiftLiveLoginSeconds = 900;

/// The day check: a card is due when no login claim was made `today`; after the seventh the cycle starts again.
bool CheckDailyReward(SaveData& data, std::int32_t today);
/// Claims the next card when one is due: grants its rewards (gold "daily_login", boosters, lives), moves the
/// cycle on, marks `today` and counts the login quest, then saves. Returns the card's tiles, empty when none was due.
std::vector<ChestTile> ClaimDailyRewardCard(std::int32_t today, bool giftLiveLogin);

/// The daily reward ladder: steps paid by an ad at 0 to 3, free boosters at steps 1 and 3.
inline constexpr std::int32_t kDailyRewardFreeGold = 50;
inline constexpr std::array<std::int32_t, 4> kDailyRewardAdGold{100, 150, 200, 250};
/// The analytics name of an ad step's button ("Rrw_gold_100_ads"); empty from step 4 on.
std::string DailyRewardAdName(std::int32_t step);
/// The free 50 gold, once a day; false when taken already.
bool ClaimDailyRewardFreeGold();
/// A free booster step: the hourglass at step 1, lightning at step 3, nothing at the others; the ladder moves on.
void ClaimDailyRewardFree();
/// An ad step whose ad was watched: its gold at steps 0 to 3; the ladder moves on. Returns the gold.
std::int32_t ClaimDailyRewardAds();
/// The login dot the ladder sets: a step of gold left, or the free gold untaken.
bool DailyRewardWaiting(const SaveData& data);

}  // namespace game
