// The daily quest chains over the save record's counters (-1: claimed).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/progression/quest_manager.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::QuestManager;
using game::SaveData;

// One row is one scenario: `arrange` sets the counters, `win` reports the wins through the
// manager, and `expected` judges the record afterwards.
struct ChainCase {
  const char* name;
  std::int32_t level;
  std::function<void(SaveData&)> arrange;
  std::function<void(QuestManager&)> win;
  std::function<bool(const SaveData&)> expected;
};

class QuestChains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(QuestChains, AdvanceOnlyTheFirstUnclaimedMemberFromLevel15) {
  const ChainCase& c = GetParam();
  StartUp s;
  // A failed start-up must end the case here, as the next lines dereference the save record and
  // QuestManager::ins.
  ASSERT_TRUE(s.StartAndLoad());
  SaveData& data = *s.data().dataSaved;
  // The level goes in before `arrange` and `win`, because the level chains read it when a win is
  // reported.
  data.level = c.level;
  c.arrange(data);
  c.win(*QuestManager::ins);
  EXPECT_TRUE(c.expected(data));
}

// Cases that use this rely on a new record's counters starting at 0.
const auto kNothing = [](SaveData&) {};
const auto kLevelWon = [](QuestManager& q) { q.AddQuestLevel(); };

// A win goes to the first member of the chain that is not claimed. With 3 and 5 both at -1 it
// lands on the 7-level quest; with the first at 3 of 3 but unclaimed, it is dropped and the
// 5-level quest stays at 0. Levels 14 and 15 sit on either side of the gate, and the daily
// challenge is run at level 0 to show that it has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestChains,
    ::testing::Values(
        ChainCase{"BelowTheGateNothingCounts", 14, kNothing, kLevelWon,
                  [](const SaveData& d) { return d.quest_pass3Levels == 0; }},
        ChainCase{"TheFirstMemberCounts", 15, kNothing, kLevelWon,
                  [](const SaveData& d) { return d.quest_pass3Levels == 1 && d.quest_pass5Levels == 0; }},
        ChainCase{"ACompleteUnclaimedMemberHoldsTheChain", 15, [](SaveData& d) { d.quest_pass3Levels = 3; },
                  kLevelWon, [](const SaveData& d) { return d.quest_pass3Levels == 3 && d.quest_pass5Levels == 0; }},
        ChainCase{"AClaimedMemberPassesToTheNext", 15,
                  [](SaveData& d) { d.quest_pass3Levels = d.quest_pass5Levels = -1; }, kLevelWon,
                  [](const SaveData& d) { return d.quest_pass7Levels == 1 && d.quest_pass5Levels == -1; }},
        ChainCase{"FirstTryWinsChain", 20, [](SaveData& d) { d.quest_firstTryWin5 = -1; },
                  [](QuestManager& q) { q.AddQuestFirstTryWin(); },
                  [](const SaveData& d) { return d.quest_firstTryWin10 == 1; }},
        ChainCase{"WinsInARowStopAtTheTarget", 20, [](SaveData& d) { d.quest_pass3LienTiep = 2; },
                  [](QuestManager& q) {
                    // Starting from 2, the first call reaches the target of 3. The second must
                    // neither raise it to 4 nor spill over into the 5-win quest, since the full
                    // member is still unclaimed.
                    q.AddQuestLevelLienTiep();
                    q.AddQuestLevelLienTiep();
                  },
                  [](const SaveData& d) { return d.quest_pass3LienTiep == 3 && d.quest_pass5LienTiep == 0; }},
        ChainCase{"WoodIsCappedAt500", 15, [](SaveData& d) { d.quest_collect500 = 500; },
                  [](QuestManager& q) { q.AddQuestCollectWooden(); },
                  [](const SaveData& d) { return d.quest_collect500 == 500; }},
        ChainCase{"TheChallengeHasNoGateButKeepsAClaim", 0, [](SaveData& d) { d.quest_passDailyChallenge = -1; },
                  [](QuestManager& q) { q.AddQuestDailyChallenge(); },
                  [](const SaveData& d) { return d.quest_passDailyChallenge == -1; }},
        ChainCase{"TheChallengeCountsOnce", 0, kNothing,
                  [](QuestManager& q) {
                    // The first call takes the counter from 0 to 1, and the second has to leave it
                    // there.
                    q.AddQuestDailyChallenge();
                    q.AddQuestDailyChallenge();
                  },
                  [](const SaveData& d) { return d.quest_passDailyChallenge == 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nembrix::testing
