// Dozur Evezori's ladder in the running game: remote per-stage counts, the
// run a lost life breaks, who wins a stage and where the ladder goes next.

#include <gtest/gtest.h>

#include "tests/game/events/race_fixture.h"

namespace nembrix::testing {
namespace {

using game::EventSpaceMissionManager;
using game::EventStatus;
using game::SpaceMissionSeasonData;

// Checks the ladder at two levels: first how a remote row changes the stages, then a running
// manager whose season the tests edit directly. Points, times, status and stage are set in the
// season's rows, the manager's methods are called, and results are read from memory or from the
// saved record. The fixture starts inside the weekly window with the season already joined. The
// last test starts outside the window, where the ladder falls back to stage one.
TEST(SpaceMissionSeason, RemoteListsApplyPerStageAndSkipWhatDoesNotRead) {
  game::EventSpaceMissionDataModel ladder = game::DefaultSpaceMissionAsset().eventSpaceMissionDataModel;
  const auto before = ladder.listSpaceRank;
  game::SpaceMissionConfigData row;
  row.startDay = 8;
  // The lists are split at # and matched to the stages by position. Stage 1 gets 6 and stage 2
  // gets 8, while stage 3 has no entry and keeps its count.
  row.numbPlayer = "6#8";
  row.levelRequest = "3#0#x";
  row.ApplyTo(ladder);
  EXPECT_EQ(ladder.startDate, 1);
  EXPECT_EQ(ladder.Stage(1)->numbPlayer, 6);
  EXPECT_EQ(ladder.Stage(1)->requestLevel, 3);
  EXPECT_EQ(ladder.Stage(2)->numbPlayer, 8);
  // The second request is 0 and the third is not a number. Each is skipped by itself, so the 3
  // before them still applies.
  EXPECT_EQ(ladder.Stage(2)->requestLevel, before[1].requestLevel);
  EXPECT_EQ(ladder.Stage(3)->numbPlayer, before[2].numbPlayer);
  EXPECT_EQ(ladder.Stage(3)->requestLevel, before[2].requestLevel);
  row.numbPlayer = "99999#-2";
  row.ApplyTo(ladder);
  // The value kept is the 6 from the first row, not the ladder's default, because both rows are
  // applied to the same ladder.
  EXPECT_EQ(ladder.Stage(1)->numbPlayer, 6) << "counts out of range keep the value in force";
}

class SpaceMissionRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(race.Boot());
    ladder().spaceMissionSeasonData.eventStatus = EventStatus::InProgress;
    ASSERT_TRUE(ladder().EventActive());
  }
  EventSpaceMissionManager& ladder() { return race.ladder(); }
  // The row is looked up on each call, so no reference outlives a season that has been replaced by
  // a new one.
  game::SpaceMissionPlayerData& player() { return *ladder().GetCurrentPlayer(); }
  // Reads what was saved, not the manager's memory, so a change that was never written shows up as
  // a difference.
  SpaceMissionSeasonData Stored() {
    SpaceMissionSeasonData stored;
    EXPECT_TRUE(engine::ReadRecordJson(race.Stored(EventSpaceMissionManager::SAVE_SPACE_MISSION_DATA), stored));
    return stored;
  }

  RaceStart race{kWednesdayNoon};
};

TEST_F(SpaceMissionRun, ALostLifeBelowTheTargetBreaksTheRunAndAtTheTargetChangesNothing) {
  ASSERT_EQ(ladder().FinishLine(), 5);
  // 4 is one short of the finish line at 5, the highest score a lost life can still wipe out.
  player().rankPoint = 4;
  ladder().UserLoseProgress();
  EXPECT_EQ(player().rankPoint, 0);
  EXPECT_EQ(Stored().listPlayerdata[0].rankPoint, 0);
  player().rankPoint = 5;
  ladder().UserLoseProgress();
  EXPECT_EQ(player().rankPoint, 5);
}

TEST_F(SpaceMissionRun, AWinIsSavedAtOnceAndCountsNoMoreOnceABotHasReachedTheTarget) {
  ladder().AddPoint(1);
  EXPECT_EQ(Stored().waitingPoint, 1);
  // The end of the race is worked out from the rows, so raising a bot's points is enough to end
  // it; no step of the bot has to run.
  ladder().spaceMissionSeasonData.listPlayerdata[1].rankPoint = 5;
  ASSERT_TRUE(ladder().IsEndRace());
  ladder().AddPoint(1);
  // The 1 is from the first win; the second was dropped because the race had ended.
  EXPECT_EQ(ladder().spaceMissionSeasonData.waitingPoint, 1);
  EXPECT_TRUE(ladder().IsLose());
}

TEST_F(SpaceMissionRun, OnlyThePlayerFirstAtTheTargetWinsTheStage) {
  auto& rows = ladder().spaceMissionSeasonData.listPlayerdata;
  const engine::DateTime now = ladder().Now();
  rows[1].rankPoint = 5;
  rows[1].timeUpdatePoint = game::RaceTimeText(now.AddSeconds(-60));
  player().rankPoint = 5;
  player().timeUpdatePoint = game::RaceTimeText(now);
  EXPECT_FALSE(ladder().PlayerWonStage()) << "the bot got there first";
  // Points stay equal at 5 and only the bot's time moves, from a minute before the player's to a
  // minute after, so the time alone turns the result.
  rows[1].timeUpdatePoint = game::RaceTimeText(now.AddSeconds(60));
  EXPECT_TRUE(ladder().PlayerWonStage());
}

TEST_F(SpaceMissionRun, AWonStageLeadsUpTheLadderTheLastRepeatsAndAfterTheWindowBackToOne) {
  struct Case {
    std::int32_t stage;
    std::int32_t next;
  };
  for (const Case c : {Case{1, 2}, Case{2, 3}, Case{4, 4}}) {
    ladder().spaceMissionSeasonData.rank = c.stage;
    // True stands for a won stage. Within the window 1 leads to 2 and 2 to 3, while 4 has nothing
    // above it and starts again as 4.
    ladder().StartSeasonAfterStage(true);
    EXPECT_EQ(ladder().spaceMissionSeasonData.rank, c.next);
    EXPECT_EQ(Stored().rank, c.next);
    EXPECT_EQ(Stored().eventStatus, EventStatus::NotJoined);
  }
  ladder().spaceMissionSeasonData.rank = 2;
  ladder().StartSeasonAfterStage(false);
  EXPECT_EQ(ladder().spaceMissionSeasonData.rank, 2) << "a lost stage is tried again";
}

TEST_F(SpaceMissionRun, AStaleStageIsLostToAStrongBotAndAStageRacedAloneStartsAfresh) {
  player().rankPoint = 2;
  ladder().SetLose();
  EXPECT_EQ(ladder().spaceMissionSeasonData.eventStatus, EventStatus::Finished);
  EXPECT_TRUE(ladder().IsLose());

  // Stage 4 seats no bots, so nobody can be made the winner. SetLose then opens the same stage
  // again, not joined, instead of marking it finished.
  ladder().StartNewSeason(4);
  ladder().spaceMissionSeasonData.eventStatus = EventStatus::InProgress;
  ASSERT_EQ(ladder().spaceMissionSeasonData.listPlayerdata.size(), 1u);
  ladder().SetLose();
  EXPECT_EQ(ladder().spaceMissionSeasonData.rank, 4);
  EXPECT_EQ(Stored().eventStatus, EventStatus::NotJoined);
  EXPECT_EQ(Stored().rank, 4);
}

TEST(SpaceMissionSeason, AfterTheWindowAWonStageAndAStaleUnjoinedStageGoBackToStageOne) {
  RaceStart race(kSaturdayNoon);
  SpaceMissionSeasonData season;
  season.rank = 3;
  // Saturday lies outside Monday to Thursday, and the stored season was never joined, so the start
  // drops its stage 3.
  race.Store(EventSpaceMissionManager::SAVE_SPACE_MISSION_DATA, season);
  ASSERT_TRUE(race.Boot());
  EventSpaceMissionManager& ladder = race.ladder();
  EXPECT_EQ(ladder.spaceMissionSeasonData.rank, 1) << "the unjoined stage 3 of last week";
  ladder.spaceMissionSeasonData.rank = 2;
  ladder.StartSeasonAfterStage(true);
  // Inside the window a won stage 2 leads to 3; here the same call goes back to 1.
  EXPECT_EQ(ladder.spaceMissionSeasonData.rank, 1);
}

}  // namespace
}  // namespace nembrix::testing
