// The daily quests' claims and milestone chests, the loss paths that end a
// streak, and a day of play from a login to the next day's reset.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/preference_store.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/game_const.h"
#include "game/progression/daily_login_rewards.h"
#include "game/progression/quest_manager.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::DailyQuest;
using game::QuestChestState;
using game::QuestManager;
using game::SaveData;

class DailyQuests : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.StartAndLoad());
    data().level = 20;
  }
  SaveData& data() { return *s.data().dataSaved; }
  QuestManager& quests() { return *QuestManager::ins; }
  // Internet time is known and reads `when`.
  void TrustTime(engine::DateTime when) {
    s.central().realtimeGetInternet = s.t.ctx().time.realtimeSinceStartup + 1;
    s.central().datetimeInternet = when;
  }
  // The record as the preference store holds it.
  nlohmann::json Stored() { return nlohmann::json::parse(s.prefs().GetString("DataSaved")); }
  StartUp s;
};

TEST_F(DailyQuests, TheLoginCountsOnceWithoutALevelGateAndKeepsAClaim) {
  data().level = 0;
  quests().AddQuestLogin();
  quests().AddQuestLogin();
  EXPECT_EQ(data().quest_dailyLogin, 1);
  data().quest_dailyLogin = QuestManager::kClaimed;
  quests().AddQuestLogin();
  EXPECT_EQ(data().quest_dailyLogin, QuestManager::kClaimed);
}

TEST_F(DailyQuests, ALossEndsOnlyAnUnfinishedStreakFromTheGate) {
  struct Case {
    std::int32_t level, three, five, threeAfter, fiveAfter;
  };
  for (const Case& c : {Case{20, 2, 0, 0, 0}, Case{20, 3, 0, 3, 0}, Case{20, -1, 4, -1, 0}, Case{20, -1, 5, -1, 5},
                        Case{14, 2, 0, 2, 0}}) {
    data().level = c.level;
    data().quest_pass3LienTiep = c.three;
    data().quest_pass5LienTiep = c.five;
    quests().ResetQuestLevelLienTiep();
    EXPECT_EQ(data().quest_pass3LienTiep, c.threeAfter) << c.level << " " << c.three;
    EXPECT_EQ(data().quest_pass5LienTiep, c.fiveAfter) << c.level << " " << c.five;
  }
}

TEST_F(DailyQuests, AClaimAddsItsPointsOnceAndOpensTheChestsItReaches) {
  data().quest_pass3Levels = 3;
  EXPECT_EQ(quests().ClaimQuest(DailyQuest::pass_3_levels), 10);
  EXPECT_EQ(quests().ClaimQuest(DailyQuest::pass_3_levels), 0) << "a second press";
  EXPECT_EQ(data().quest_pass3Levels, QuestManager::kClaimed);
  EXPECT_EQ(Stored()["quest_pass3Levels"], QuestManager::kClaimed) << "the claim is saved";
  EXPECT_EQ(quests().ClaimQuest(DailyQuest::pass_5_levels), 0) << "not complete";
  EXPECT_TRUE(QuestManager::QuestShown(data(), DailyQuest::pass_5_levels));
  EXPECT_FALSE(QuestManager::QuestShown(data(), DailyQuest::pass_7_levels));

  data().totalScoreQuest = 45;
  EXPECT_EQ(QuestManager::ChestState(data(), 0), QuestChestState::CoTheClaim);
  EXPECT_EQ(QuestManager::ChestState(data(), 1), QuestChestState::CoTheClaim);
  EXPECT_EQ(QuestManager::ChestState(data(), 2), QuestChestState::ChuaClaimDuoc);
  EXPECT_TRUE(QuestManager::CanClaimAnything(data()));
}

TEST_F(DailyQuests, AChestPaysOnceAndIsSavedWithItsGrant) {
  data().totalScoreQuest = 20;
  const std::int32_t gold = data().gold;
  const std::vector<game::ChestTile> tiles = quests().ClaimChest(0);
  ASSERT_EQ(tiles, (std::vector<game::ChestTile>{{game::RewardChestType::gold, 50}}));
  EXPECT_TRUE(quests().ClaimChest(0).empty()) << "a second press pays nothing";
  EXPECT_EQ(data().gold, gold + 50);
  EXPECT_EQ(QuestManager::ChestState(data(), 0), QuestChestState::DaClaim);
  // What a kill right after the claim leaves: the chest marked and its gold, in the same save.
  const nlohmann::json stored = Stored();
  EXPECT_EQ(stored["gold"], gold + 50);
  EXPECT_TRUE(stored["questReward"][0].get<bool>());
}

TEST_F(DailyQuests, TheFourthChestGivesItsLivesOnlyWithInternetTime) {
  data().totalScoreQuest = 80;
  const std::int32_t hourglasses = data().tl_hourGlass;
  s.central().realtimeGetInternet = -1;
  quests().ClaimChest(3);
  EXPECT_EQ(data().tl_hourGlass, hourglasses + 1);
  EXPECT_EQ(data().tl_live, 0);
}

TEST_F(DailyQuests, ADayOfPlayAdvancesTheQuestsAndTheNextDayResetsThem) {
  const engine::DateTime morning = engine::DateTime::FromCivil(2026, 1, 15, 9);
  TrustTime(morning);
  s.central().CheckQuest();
  const std::int32_t today = game::GameConst::DaysSinceOriginal(morning);
  // A login card, three wins with the first two at the first try, two hundred plates, one ad.
  ASSERT_FALSE(game::ClaimDailyRewardCard(today, false).empty());
  for (int win = 0; win < 3; ++win) {
    quests().AddQuestLevel();
    quests().AddQuestLevelLienTiep();
    if (win < 2) quests().AddQuestFirstTryWin();
  }
  for (int plate = 0; plate < 200; ++plate) quests().AddQuestCollectWooden();
  quests().AddQuestWatchAds();
  EXPECT_EQ(data().quest_dailyLogin, 1);
  EXPECT_EQ(data().quest_pass3Levels, 3);
  EXPECT_EQ(data().quest_pass3LienTiep, 3);
  EXPECT_EQ(data().quest_firstTryWin5, 2);
  EXPECT_EQ(data().quest_collect500, 200);
  EXPECT_EQ(data().quest_watchAds, 1);
  // Three claims reach 30 points: the first chest opens, and only it.
  for (DailyQuest q : {DailyQuest::daily_login, DailyQuest::pass_3_levels, DailyQuest::pass_3_lienTiep})
    quests().ClaimQuest(q);
  EXPECT_EQ(data().totalScoreQuest, 30);
  EXPECT_TRUE(quests().ClaimChest(1).empty()) << "the second chest waits for 40 points";
  EXPECT_FALSE(quests().ClaimChest(0).empty());

  // The clock set back a day gives no new day; the next day by internet time resets everything.
  TrustTime(morning.AddDays(-1));
  s.central().CheckQuest();
  EXPECT_EQ(data().totalScoreQuest, 30);
  TrustTime(morning.AddDays(1));
  s.central().CheckQuest();
  EXPECT_EQ(data().totalScoreQuest, 0);
  EXPECT_EQ(data().quest_pass3Levels, 0);
  EXPECT_EQ(data().quest_dailyLogin, 0);
  EXPECT_EQ(QuestManager::ChestState(data(), 0), QuestChestState::ChuaClaimDuoc);
  EXPECT_FALSE(QuestManager::CanClaimAnything(data()));
  // The login ladder moves one card.
  EXPECT_EQ(data().currentDailyReward, 1);
  ASSERT_FALSE(game::ClaimDailyRewardCard(today + 1, false).empty());
  EXPECT_EQ(data().currentDailyReward, 2);
}

}  // namespace
}  // namespace nembrix::testing
