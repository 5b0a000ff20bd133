// The login-bonus table read over its local default, the ladder's claims in
// order, the seven-day cards and the daily reward ladder.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/preference_store.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/progression/daily_bonus_manager.h"
#include "game/progression/daily_login_rewards.h"
#include "tests/game/core/start_up_fixture.h"
#include "tests/support/log_capture.h"

namespace nembrix::testing {
namespace {

using game::BonusItems;
using game::DailyBonusAssetsModel;
using game::DailyBonusManager;
using game::DailyBonusModel;
using game::RewardType;
using game::UnlockType;

// The local amounts differ from the ones the remote texts send, so a result shows its source:
// coins of 70 came from the remote row, while 50, 100 or 2 hammers came from here.
const DailyBonusAssetsModel kLocal{{{0, UnlockType::Free, {RewardType::COIN, 50, 0}},
                                    {1, UnlockType::Ads, {RewardType::COIN, 100, 0}},
                                    {2, UnlockType::Free, {RewardType::HAMMER, 2, 0}}}};

// One remote text and what reading it over kLocal must give.
struct TableCase {
  const char* name;
  const char* text;
  // An empty list stands for a table refused as a whole, not for a table with no rows.
  std::vector<DailyBonusModel> expected;
  /// A piece of the log line the fallback writes; empty: none expected.
  const char* logged;
};

class RemoteBonusTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(RemoteBonusTable, FallsBackToTheLocalRowByField) {
  const TableCase& c = GetParam();
  LogCapture log;
  const auto table = DailyBonusManager::ReadTable(c.text, kLocal);
  if (c.expected.empty()) {
    EXPECT_FALSE(table);
  } else {
    // Fatal, because the next line dereferences the table.
    ASSERT_TRUE(table);
    EXPECT_EQ(table->listDailyBonus, c.expected);
  }
  // The log is searched when a piece is given. A case without one makes no claim that the log
  // stayed silent.
  if (*c.logged) {
    EXPECT_TRUE(log.Has({"daily_bonus_config", c.logged})) << log.Text();
  }
}

// Rows are matched to kLocal by position, and a bad reward is replaced whole rather than mended.
// In the negative case row 1 asks for -3 of kind 6, which is the hammer, and gets the local 100
// coins, while its own unlock type stays. The last case sends four rows: row 0 is good, the two
// empty ones become local rows 1 and 2, and row 3 has an unknown kind with no local row behind it,
// so three rows remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteBonusTable,
    ::testing::Values(
        TableCase{"NoList", R"({"other":1})", {}, "no rows"},
        TableCase{"EmptyList", R"({"listDailyBonus":[]})", {}, "no rows"},
        TableCase{"NotJson", "{", {}, "no rows"},
        TableCase{"AGoodRowIsTaken",
                  R"({"listDailyBonus":[{"id":0,"unlockType":0,"bonusItems":{"itemValue1":70,"itemValue2":0,"bonusItemTypes":7}}]})",
                  {{0, UnlockType::Free, {RewardType::COIN, 70, 0}}},
                  ""},
        TableCase{"AnUnknownKindTakesTheLocalReward",
                  R"({"listDailyBonus":[{"id":0,"unlockType":0,"bonusItems":{"itemValue1":5,"bonusItemTypes":99}}]})",
                  {{0, UnlockType::Free, {RewardType::COIN, 50, 0}}},
                  "reward from the local table"},
        TableCase{"ANegativeAmountTakesTheLocalReward",
                  R"({"listDailyBonus":[{"id":0,"unlockType":0,"bonusItems":{"itemValue1":70,"bonusItemTypes":7}},{"id":1,"unlockType":1,"bonusItems":{"itemValue1":-3,"bonusItemTypes":6}}]})",
                  {{0, UnlockType::Free, {RewardType::COIN, 70, 0}}, {1, UnlockType::Ads, {RewardType::COIN, 100, 0}}},
                  "row 1: reward from the local table"},
        TableCase{"AMissingUnlockTypeTakesTheLocalOne",
                  R"({"listDailyBonus":[{"id":0,"unlockType":0,"bonusItems":{"itemValue1":70,"bonusItemTypes":7}},{"id":1,"bonusItems":{"itemValue1":3,"bonusItemTypes":6}}]})",
                  {{0, UnlockType::Free, {RewardType::COIN, 70, 0}}, {1, UnlockType::Ads, {RewardType::HAMMER, 3, 0}}},
                  "unlock type from the local table"},
        TableCase{"AMissingRowTakesTheLocalRow",
                  R"({"listDailyBonus":[null,{"id":1,"unlockType":0,"bonusItems":{"itemValue1":3,"bonusItemTypes":6}}]})",
                  {{0, UnlockType::Free, {RewardType::COIN, 50, 0}}, {1, UnlockType::Free, {RewardType::HAMMER, 3, 0}}},
                  "row 0 is not a row"},
        TableCase{"ABadRowBeyondTheLocalOnesIsDropped",
                  R"({"listDailyBonus":[{"id":0,"unlockType":0,"bonusItems":{"itemValue1":70,"bonusItemTypes":7}},{},{},{"id":3,"unlockType":1,"bonusItems":{"itemValue1":1,"bonusItemTypes":42}}]})",
                  {{0, UnlockType::Free, {RewardType::COIN, 70, 0}},
                   {1, UnlockType::Ads, {RewardType::COIN, 100, 0}},
                   {2, UnlockType::Free, {RewardType::HAMMER, 2, 0}}},
                  "row 3 gives nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

class LoginRewards : public ::testing::Test {
 protected:
  // StartAndLoad comes first because the record and the managers used below exist after it. A
  // fatal failure here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(s.StartAndLoad());
    // Unlimited lives need internet time.
    s.central().realtimeGetInternet = s.t.ctx().time.realtimeSinceStartup + 1;
    // A fixed date lets a test reach the next day by adding to it, without depending on the
    // machine's clock.
    s.central().datetimeInternet = engine::DateTime::FromCivil(2026, 1, 15, 9);
  }
  game::SaveData& data() { return *s.data().dataSaved; }
  // Parses the saved text afresh, so a check on it fails if a claim changed the record in memory
  // without writing it.
  nlohmann::json Stored() { return nlohmann::json::parse(s.prefs().GetString("DataSaved")); }
  StartUp s;
};

TEST_F(LoginRewards, TheLadderIsClaimedInOrderAndFinishes) {
  DailyBonusManager& bonus = *DailyBonusManager::instance;
  const std::vector<DailyBonusModel>& rows = bonus.DailyBonusAssetsData().dailyBonusAssetsModel.listDailyBonus;
  // Row 1 is read below, so a shorter table has to stop the test here.
  ASSERT_GE(rows.size(), 2u);
  const std::int32_t gold = data().gold;
  EXPECT_FALSE(game::ClaimLoginBonus(rows[1], 100)) << "the second row waits for the first";
  ASSERT_TRUE(game::ClaimLoginBonus(rows[0], 100));
  EXPECT_FALSE(game::ClaimLoginBonus(rows[0], 100)) << "a second press pays nothing";
  // Compared after both presses, so it shows the first one's payment and the second one's lack of
  // it. It relies on the first row's reward being gold.
  EXPECT_EQ(data().gold, gold + rows[0].bonusItems.itemValue1);
  EXPECT_EQ(data().lastDailyDay, 100);
  EXPECT_EQ(data().quest_dailyLogin, 1);
  EXPECT_EQ(Stored()["currentDailyBonus"], 1) << "saved with its grant";
  // Row 0 is already claimed, so the loop starts at 1. The ladder must read as unfinished before
  // each remaining claim, which puts the finish exactly at the last row.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_FALSE(bonus.FinishDailyBonus());
    ASSERT_TRUE(game::ClaimLoginBonus(rows[i], 100));
  }
  EXPECT_TRUE(bonus.FinishDailyBonus());
  // The date has to move before CheckQuest runs, since that call compares days and reopens the
  // ladder.
  s.central().datetimeInternet = s.central().datetimeInternet.AddDays(1);
  s.central().CheckQuest();
  EXPECT_FALSE(bonus.FinishDailyBonus()) << "a new day opens the ladder again";
}

// With seven cards the claims fall on days 1000 to 1003, then 1005 to 1007. The loop leaves day at
// 1008, so the last paid day is day - 1, and the claim after the loop is the eighth.
TEST_F(LoginRewards, SevenDaysPayTheSevenCardsInOrderAndAMissedDayWaits) {
  const auto& cards = game::DailyRewardCards();
  std::int32_t day = 1000;
  for (std::size_t card = 0; card < cards.size(); ++card) {
    const std::int32_t gold = data().gold;
    // The day number is passed in, so no clock is involved. The second argument is the remote
    // switch for lives.
    const std::vector<game::ChestTile> tiles = game::ClaimDailyRewardCard(day, false);
    ASSERT_FALSE(tiles.empty()) << "card " << card;
    EXPECT_EQ(tiles.front(), (game::ChestTile{game::RewardChestType::gold, cards[card].rwCoin}));
    EXPECT_EQ(data().gold, gold + cards[card].rwCoin);
    EXPECT_TRUE(game::ClaimDailyRewardCard(day, false).empty()) << "the same day pays once";
    // Day 4 is missed: the cycle waits rather than starting again.
    day += card == 3 ? 2 : 1;
  }
  EXPECT_EQ(data().currentDailyReward, 7);
  EXPECT_EQ(data().tl_live, 0) << "the later cards give lives only with the remote switch on";
  EXPECT_EQ(Stored()["lastDailyDay"], day - 1);
  ASSERT_FALSE(game::ClaimDailyRewardCard(day, true).empty());
  EXPECT_EQ(data().currentDailyReward, 1) << "after the seventh the cycle starts at the first";
}

TEST_F(LoginRewards, TheSecondCardAddsLivesWhenTheRemoteSwitchIsOn) {
  game::ClaimDailyRewardCard(1, true);
  // Read after the first card, so the difference of 900 belongs to the second card alone.
  const std::int32_t lives = data().tl_live;
  const std::vector<game::ChestTile> tiles = game::ClaimDailyRewardCard(2, true);
  // The lives tile is looked for anywhere in the list, as its place among the tiles is not part of
  // the rule.
  EXPECT_NE(std::find(tiles.begin(), tiles.end(), game::ChestTile{game::RewardChestType::live, 900}), tiles.end());
  EXPECT_EQ(data().tl_live, lives + 900);
}

// The free gold is recorded by its own flag, getDailyReward1, and does not move indexDailyReward.
// The four claims after it, ad, free, ad, free, bring the index to 4.
TEST_F(LoginRewards, TheDailyRewardLadderPaysItsSteps) {
  const std::int32_t gold = data().gold;
  ASSERT_TRUE(game::ClaimDailyRewardFreeGold());
  EXPECT_FALSE(game::ClaimDailyRewardFreeGold()) << "once a day";
  EXPECT_EQ(data().gold, gold + 50);
  EXPECT_TRUE(Stored()["getDailyReward1"].get<bool>());
  EXPECT_EQ(game::ClaimDailyRewardAds(), 100);
  const std::int32_t hourglasses = data().tl_hourGlass;
  game::ClaimDailyRewardFree();
  EXPECT_EQ(data().tl_hourGlass, hourglasses + 1);
  EXPECT_EQ(game::ClaimDailyRewardAds(), 200);
  game::ClaimDailyRewardFree();
  EXPECT_EQ(data().indexDailyReward, 4);
  EXPECT_FALSE(game::DailyRewardWaiting(data()));
  // The press still moves the index from 4 to 5, as the stored value below shows, although it pays
  // nothing.
  EXPECT_EQ(game::ClaimDailyRewardAds(), 0) << "past the gold steps the ad pays nothing";
  EXPECT_EQ(game::DailyRewardAdName(4), "");
  EXPECT_EQ(Stored()["indexDailyReward"], 5);
}

}  // namespace
}  // namespace nembrix::testing
