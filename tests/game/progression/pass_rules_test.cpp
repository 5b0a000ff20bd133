// The wood pass's rules over the record: the season clock and its months,
// the tier advance with its exact matches, the claimable counts and the bank.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/date_time.h"
#include "game/core/save_data.h"
#include "game/progression/pass/pass_rules.h"

namespace nembrix::testing {
namespace {

using engine::DateTime;
using game::PassTable;
using game::SaveData;

// Every tier after 0 asks 50 woods.
PassTable FlatTable() {
  // The size is kLastPassTier + 1 because tiers are indexed from 0, so the last tier is itself a
  // valid index. Identical rows keep the expected numbers below a matter of multiples of 50.
  PassTable table(game::kLastPassTier + 1, game::PassData{50, {{game::RewardPass::gold, 10}}, {{game::RewardPass::undo, 1}}});
  table[0].woodRequied = 0;
  return table;
}

TEST(PassSeasonClock, CountsToMidnightOfTheFirstOfTheNextMonth) {
  // February 2026 has 28 days, so noon on the 10th is 18.5 days before March 1: 18.5 * 86,400 =
  // 1,598,400.
  EXPECT_EQ(game::SeasonSecondsLeft(DateTime::FromCivil(2026, 2, 10, 12, 0, 0)), 1'598'400);
  EXPECT_EQ(game::SeasonSecondsLeft(DateTime::FromCivil(2026, 3, 31, 23, 59, 59)), 1);
  // Midnight of the first already belongs to the new season: it gives April's whole 30 days, not
  // 0.
  EXPECT_EQ(game::SeasonSecondsLeft(DateTime::FromCivil(2026, 4, 1, 0, 0, 0)), 30 * 86400);
  EXPECT_EQ(game::SeasonSecondsLeft(DateTime::FromCivil(2026, 12, 31, 0, 0, 0)), 86400) << "into January";
}

// The stored year and month go into the record, and `now` is the moment they are judged against.
struct SeasonCase {
  const char* name;
  std::int32_t storedYear, storedMonth;
  DateTime now;
  bool ended;
};

class PassNewSeason : public ::testing::TestWithParam<SeasonCase> {};

TEST_P(PassNewSeason, OnlyALaterMonthEndsTheSeason) {
  const SeasonCase& c = GetParam();
  SaveData data;
  data.currentYearPass = c.storedYear;
  data.currentMonthPass = c.storedMonth;
  EXPECT_EQ(game::IsNewSeason(data, c.now), c.ended);
}

// Year and month have to be compared together. From December 2025 to January 2026 the month number
// falls from 12 to 1 and the season still ends, while from January 2027 to March 2026 it rises and
// the season stays. A stored 0, 0 counts as no season at all, not as one long past.
INSTANTIATE_TEST_SUITE_P(
    Cases, PassNewSeason,
    ::testing::Values(SeasonCase{"SameMonth", 2026, 1, DateTime::FromCivil(2026, 1, 31, 23, 59, 59), false},
                      SeasonCase{"NextMonth", 2026, 1, DateTime::FromCivil(2026, 2, 1), true},
                      SeasonCase{"DecemberToJanuary", 2025, 12, DateTime::FromCivil(2026, 1, 1), true},
                      SeasonCase{"MonthsLater", 2025, 11, DateTime::FromCivil(2026, 3, 9), true},
                      SeasonCase{"NothingStored", 0, 0, DateTime::FromCivil(2026, 5, 1), false},
                      // A season stored in January of a later year is not ended by a March before it.
                      SeasonCase{"StoredAheadOfNow", 2027, 1, DateTime::FromCivil(2026, 3, 1), false}),
    [](const auto& info) { return std::string(info.param.name); });

// `woods` is what the record held towards the next tier and `gain` is what a win adds; `passed` is
// the value AdvanceTiers returns.
struct AdvanceCase {
  const char* name;
  std::int32_t level, woods, gain;
  std::int32_t levelAfter, woodsAfter, passed;
};

class PassTierAdvance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(PassTierAdvance, PassesTheTiersTheWoodsReach) {
  const AdvanceCase& c = GetParam();
  SaveData data;
  data.levelPass = c.level;
  // AdvanceTiers takes no gain of its own: the woods are added to the record first, and the call
  // then turns them into tiers.
  data.woodsPass = c.woods + c.gain;
  EXPECT_EQ(game::AdvanceTiers(data, FlatTable()), c.passed);
  EXPECT_EQ(data.levelPass, c.levelAfter);
  EXPECT_EQ(data.woodsPass, c.woodsAfter);
}

// Each tier passed takes its 50 off the woods: 140 becomes 90, then 40, at level 2. The first tier
// may be passed on an exact match (30 + 20 = 50 leaves 0), but later ones need more than their
// requirement, so 100 stops at level 1 with 50 left. One call passes at most 26 tiers: 1,450 - 26
// * 50 = 150. At tier 30 the woods are no longer spent.
INSTANTIATE_TEST_SUITE_P(
    Cases, PassTierAdvance,
    ::testing::Values(AdvanceCase{"BelowTheNext", 0, 10, 20, 0, 30, 0},
                      AdvanceCase{"ExactlyTheNext", 0, 30, 20, 1, 0, 1},
                      AdvanceCase{"SeveralTiers", 0, 0, 140, 2, 40, 2},
                      // A rest equal to the next requirement leaves that tier reached, not passed.
                      AdvanceCase{"RestMatchesTheFollowing", 0, 0, 100, 1, 50, 1},
                      AdvanceCase{"AnExactRestIsPassedFirstByTheNextGain", 1, 50, 5, 2, 5, 1},
                      AdvanceCase{"AtMost26TiersAGain", 0, 0, 50 * 29, 26, 150, 26},
                      AdvanceCase{"UpToTheLastTier", 28, 0, 170, 30, 70, 2},
                      AdvanceCase{"PastTheLastTierOnlyTheBankGrows", 30, 700, 450, 30, 1150, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PassClaimable, AnExactMatchIsClaimableBeforeItIsPassed) {
  const PassTable table = FlatTable();
  SaveData data;
  data.levelPass = 2;
  data.woodsPass = 50;
  // Tier 0's free reward is already claimed, so each count below is one short of the tiers it
  // covers.
  data.rewardPass_free[0] = true;
  EXPECT_TRUE(game::IsTierReached(data, table, 3));
  EXPECT_FALSE(game::IsTierReached(data, table, 4));
  EXPECT_TRUE(game::CanClaim(data, table, 3, false));
  EXPECT_FALSE(game::CanClaim(data, table, 3, true)) << "the pass side waits for the pass";
  // Home's badge counts tiers 0 to 3; the wood popup's only 0 to 2.
  EXPECT_EQ(game::ClaimableCount(data, table), 3);
  EXPECT_EQ(game::ClaimableUpToLevel(data), 2);
  // With the pass bought, the second reward of each tier joins in, none of them claimed yet: 3 + 4
  // = 7 for tiers 0 to 3, and 2 + 3 = 5 for tiers 0 to 2.
  data.boughtMasterPass = true;
  EXPECT_EQ(game::ClaimableCount(data, table), 7);
  EXPECT_EQ(game::ClaimableUpToLevel(data), 5);
  // One wood short, tier 3 drops out on both sides, leaving 2 free and 3 pass rewards.
  data.woodsPass = 49;
  EXPECT_EQ(game::ClaimableCount(data, table), 5);
  EXPECT_FALSE(game::CanClaim(data, table, 3, false));
}

TEST(PassBank, PaysAHundredForEveryFullFiveHundredWoodsAtTheLastTierUpTo4500) {
  SaveData data;
  data.levelPass = 30;
  // Only full steps pay: 1,250 woods hold two steps of 500, so 200 gold. The cap is met at 45
  // steps, 22,500 woods, and 30,000 pays no more.
  for (const auto& [woods, gold] : std::vector<std::pair<int, int>>{
           {0, 0}, {499, 0}, {500, 100}, {1250, 200}, {4600, 900}, {22'500, 4500}, {30'000, 4500}}) {
    data.woodsPass = woods;
    EXPECT_EQ(game::BankGold(data), gold) << woods << " woods";
  }
  data.levelPass = 29;
  data.woodsPass = 30'000;
  EXPECT_EQ(game::BankGold(data), 0) << "below the last tier there is no bank";
}

}  // namespace
}  // namespace nembrix::testing
