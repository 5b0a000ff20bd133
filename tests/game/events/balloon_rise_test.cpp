// The Jetpack Ride's ladder: the stage thresholds, the Monday-to-Monday
// season, and a scripted season on the real manager: wins bank into the
// progress, a loss drops it to its stage's start once per attempt, a box is
// paid once, and the week's end starts the next season.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/preference_store.h"
#include "engine/time/date_time.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/events/balloon_rise_manager.h"
#include "platform/analytics/analytics.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

using engine::DateTime;

// Stages of 3, 4 and 5 points: thresholds 3, 7 and 12.
BalloonRiseAssetsData ThreeStages() {
  BalloonRiseAssetsData data;
  for (std::int32_t id = 0; id < 3; ++id) {
    BalloonRiseModel stage;
    stage.id = id;
    stage.winStreak = 3 + id;
    stage.winPrizeItems.emplace_back(RewardType::COIN, 10 * (id + 1));
    data.balloonRiseAssetsModel.balloonRiseModels.push_back(stage);
  }
  data.balloonRiseAssetsModel.active = true;
  return data;
}

TEST(BalloonRiseLadder, ThresholdsAreRunningTotalsOfTheStages) {
  const BalloonRiseAssetsData ladder = ThreeStages();
  const struct { std::int32_t index, point; } cases[] = {{-1, 0}, {0, 3}, {1, 7}, {2, 12}, {3, 12}, {100, 12}};
  for (const auto& c : cases) EXPECT_EQ(ladder.GetPoint(c.index), c.point) << c.index;
  EXPECT_EQ(ladder.GetRankWitID(1)->winStreak, 4);
  EXPECT_EQ(ladder.GetRankWitID(5), nullptr);
}

TEST(BalloonRiseLadder, ASeasonLastsFromMondayToMonday) {
  // 2026-01-12 is a Monday.
  const struct { const char* start; DateTime now; bool expired; } cases[] = {
      {"2026-01-11", DateTime::FromCivil(2026, 1, 12), true},            // begun on Sunday, over on Monday
      {"2026-01-11", DateTime::FromCivil(2026, 1, 11, 23, 59), false},
      {"2026-01-12", DateTime::FromCivil(2026, 1, 18, 23, 59), false},   // Monday's season on the next Sunday
      {"2026-01-12", DateTime::FromCivil(2026, 1, 19), true},
      {"2026-01-20", DateTime::FromCivil(2026, 1, 15), true},            // a start in a later week
  };
  for (const auto& c : cases) {
    BalloonRiseSaveModel record;
    record.dateStart = c.start;
    EXPECT_EQ(record.IsEventExpired(c.now), c.expired) << c.start << " at " << c.now.ToString();
  }
}

TEST(BalloonRiseLadder, AnUnreadableStartCountsAsTodayAndIsRewritten) {
  for (const char* start : {"", "12/01/2026", "2026-02-30", "2026-1-5x"}) {
    BalloonRiseSaveModel record;
    record.dateStart = start;
    EXPECT_FALSE(record.IsEventExpired(DateTime::FromCivil(2026, 1, 14, 9)));
    EXPECT_EQ(record.dateStart, "2026-01-14") << start;
  }
}

TEST(BalloonRiseLadder, TheCountdownRunsToTheNextMonday) {
  const struct { DateTime now; double hours; } cases[] = {
      {DateTime::FromCivil(2026, 1, 12, 10), 6 * 24 + 14},  // on a Monday: a week minus the morning
      {DateTime::FromCivil(2026, 1, 18, 23), 1},
      {DateTime::FromCivil(2026, 1, 15, 0), 4 * 24},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(GetTimeUntilNextMonday(c.now).TotalHours(), c.hours);
}

// The real manager, its start-up done, on the ladder of three stages.
class BalloonRiseSeason : public ::testing::Test {
 protected:
  void Launch(std::int64_t wallClockMillis = nembrix::testing::TestAppOptions{}.wallClockMillis) {
    nembrix::testing::TestAppOptions options;
    options.startGame = true;
    options.wallClockMillis = wallClockMillis;
    app = std::make_unique<nembrix::testing::TestApp>(std::move(options));
    ASSERT_TRUE(StepUntil(*app, [] {
      return BalloonRiseManager::Exists() && BalloonRiseManager::instance->balloonRiseSaveModel.has_value();
    }));
    app->advance(3);
    ladder().balloonRiseAssetsData = ThreeStages();
    ladder().maxEventPoint = 12;
    DataManager::LiveData()->level = 40;
  }
  BalloonRiseManager& ladder() { return *BalloonRiseManager::instance; }
  BalloonRiseSaveModel& record() { return *ladder().balloonRiseSaveModel; }
  std::size_t Sent(const char* event) {
    return app->ctx().GetSubsystem<platform::Analytics>()->EventsNamed(event).size();
  }

  std::unique_ptr<nembrix::testing::TestApp> app;
};

TEST_F(BalloonRiseSeason, WinsClimbALossDropsToTheStagesStartOncePerAttempt) {
  Launch();
  ladder().StartEvent();
  EXPECT_EQ(record().eventStatus, EventStatus::InProgress);
  for (int win = 0; win < 5; ++win) ladder().SetWinPoint(1);
  EXPECT_EQ(record().tempPoint, 5);
  EXPECT_EQ(record().curPoint, 0) << "waiting until Home banks them";
  ladder().SetPoint();
  EXPECT_EQ(record().curPoint, 5);
  EXPECT_EQ(ladder().GetNumbNotifi(), 1) << "stage 0 reached";
  EXPECT_EQ(record().rankPoint, 2);
  EXPECT_TRUE(ladder().LossWouldCostPoints());

  // The example of the rules: stage 1 current, 5 banked and 4 waiting: 9 drops to 7.
  record().id = 1;
  record().tempPoint = 4;
  ladder().StartAttempt();
  ladder().SetLose();
  EXPECT_EQ(record().curPoint, 7);
  EXPECT_EQ(record().tempPoint, 0);
  EXPECT_EQ(record().rankPoint, 0);
  EXPECT_TRUE(record().isLose);
  const auto fails = app->ctx().GetSubsystem<platform::Analytics>()->EventsNamed("balloon_rise_fail");
  ASSERT_EQ(fails.size(), 1u);
  ladder().SetLose();  // the same loss told by a second popup
  EXPECT_EQ(Sent("balloon_rise_fail"), 1u);

  record().curPoint = 5;
  ladder().StartAttempt();
  ladder().SetLose();
  EXPECT_EQ(record().curPoint, 3) << "without waiting points 5 drops to 3";
  EXPECT_EQ(Sent("balloon_rise_fail"), 2u);

  // At the total nothing drops and nothing is sent.
  record().curPoint = 12;
  ladder().StartAttempt();
  ladder().SetLose();
  EXPECT_EQ(record().curPoint, 12);
  EXPECT_EQ(Sent("balloon_rise_fail"), 2u);
}

TEST_F(BalloonRiseSeason, APassedStagesBoxIsClaimedOnce) {
  Launch();
  ladder().StartEvent();
  record().id = 2;
  record().curPoint = 8;
  EXPECT_EQ(ladder().GetNumbNotifi(), 2);
  EXPECT_FALSE(ladder().CanClaim(2)) << "reached stages wait for the ladder screen";
  EXPECT_TRUE(ladder().MarkClaimed(0));
  EXPECT_FALSE(ladder().MarkClaimed(0)) << "a second press";
  EXPECT_EQ(ladder().numbItemCanClaim, 1);
  // The claim is stored: a new launch loads it.
  const std::string text =
      app->ctx().GetSubsystem<engine::PreferenceStore>()->GetString(BalloonRiseManager::BALLOON_RISE_DATA, "");
  EXPECT_EQ(text.rfind("{\"id\":2,\"curPoint\":8,\"lastPoint\":0,\"tempPoint\":0,\"dateStart\":", 0), 0u) << text;
  EXPECT_NE(text.find("\"eventStatus\":2,\"claimIDs\":[0],\"rankPoint\":"), std::string::npos) << text;
}

TEST_F(BalloonRiseSeason, MondayByTrustedTimeEndsTheWeekAndStartsTheNext) {
  // Sunday 2026-01-18, ten seconds before midnight.
  Launch(1768780790000);
  GameManager& central = *GameManager::instance;
  central.datetimeInternet = DateTime::FromCivil(2026, 1, 18, 23, 59, 50);
  central.realtimeGetInternet = app->ctx().time.realtimeSinceStartup;
  const std::size_t starts = Sent("balloon_rise_start");
  ladder().StartEvent();
  record().curPoint = 2;  // no box waits: the next season starts at once
  EXPECT_EQ(ladder().GetNumbNotifi(), 0);
  ladder().CheckRemainTime();
  EXPECT_LE(ladder().remainTime, 10);
  EXPECT_EQ(record().dateStart, "2026-01-18");
  app->advance(15);
  EXPECT_EQ(record().eventStatus, EventStatus::InProgress);
  EXPECT_EQ(record().dateStart, "2026-01-19");
  EXPECT_EQ(record().curPoint, 0);
  EXPECT_TRUE(record().startNewSeason);
  EXPECT_EQ(Sent("balloon_rise_start"), starts + 2) << "Sunday's season and Monday's";
  EXPECT_GT(ladder().remainTime, 6 * 24 * 3600) << "counting to the following Monday";
}

}  // namespace
}  // namespace game
