// The level funnel's guards, counters, big-level and filtered copies, the
// per-level summary's two forms and the remote level versions it reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/analytics/firebase_manager.h"
#include "game/analytics/user_config_manager.h"
#include "engine/device/device.h"
#include "game/core/save_data.h"
#include "platform/analytics/analytics.h"
#include "platform/remote_config/remote_config.h"
#include "tests/game/core/start_up_fixture.h"

namespace nembrix::testing {
namespace {

using game::FirebaseManager;

std::vector<std::string> NamesOf(const platform::AnalyticsEvent& e) {
  std::vector<std::string> names;
  for (const auto& p : e.parameters) names.push_back(p.name);
  return names;
}

// std::get throws when the stored type differs, so naming T also checks the type; integers have to
// be asked for as std::int64_t. A missing name records a failure and returns an empty value, so
// the rest of the test still runs.
template <class T>
T ValueOf(const platform::AnalyticsEvent& e, const std::string& name) {
  for (const auto& p : e.parameters)
    if (p.name == name) return std::get<T>(p.value);
  ADD_FAILURE() << e.name << " has no " << name;
  return T{};
}

class LevelFunnel : public ::testing::Test {
 protected:
  // Each setting is JSON text inside the outer JSON, hence the escaped quotes. Together they give
  // level 12 a version row, open the checkpoint window from 10 to 20 and watch level 5 for three
  // losses. They must be in place before the app starts.
  void SetUp() override {
    peer.remoteValues = R"({"remove_level_version": "{\"datas\":[{\"l\":12,\"v\":7,\"t\":1700000000000}]}",
                           "level_checkpoint_config": "{\"LevelCheckPointConfig\":[{\"status\":1,\"startLevel\":10,\"endLevel\":20}]}",
                           "user_play_level_config": "{\"UserPlayLevelConfig\":[{\"status\":0,\"level\":5,\"loseCount\":3}]}"})";
    s = std::make_unique<StartUp>(TestAppOptions{.settings = peer.Settings(true)});
    ASSERT_TRUE(s->StartAndLoad());
    s->t.advance(2);  // the version table is read a second after configuration is done
  }
  FirebaseManager& front() { return *FirebaseManager::Ins; }
  game::SaveData& data() { return *game::DataManager::LiveData(); }
  platform::Analytics& sdk() { return *s->t.ctx().GetSubsystem<platform::Analytics>(); }
  // Counts from the launch onwards. Each test has its own app and starts afresh, but a loop inside
  // one test has to compare with the count taken before.
  std::size_t Count(const char* name) { return sdk().EventsNamed(name).size(); }

  StartUpPeer peer;
  std::unique_ptr<StartUp> s;
};

TEST_F(LevelFunnel, TheSummaryHasThirtyParametersOrThirtyFourAndThenTheLevelCountersStartAgain) {
  data().lose_s1 = 2;
  data().heartUsed = 1;
  data().start_s1 = 3;
  data().booster_spend = 4;
  data().total_booster_spend = 9;
  front().checkpoint_end("7", 30, 40, 1, 2, 5, 6, 70, 3);
  ASSERT_EQ(Count("checkpoint_end"), 1u);
  // Taken as a copy, so it stays usable while further events are sent.
  const platform::AnalyticsEvent shortForm = sdk().EventsNamed("checkpoint_end")[0];
  EXPECT_EQ(shortForm.parameters.size(), 30u);
  EXPECT_EQ(ValueOf<std::int64_t>(shortForm, "lose_s1"), 2);
  // The test never sets this counter, so the 1 comes from the summary call itself.
  EXPECT_EQ(ValueOf<std::int64_t>(shortForm, "complete_s2"), 1);
  // The event above carried the old values, for example 2 for lose_s1, so the counters are cleared
  // only after they have been put into the summary.
  for (std::int32_t counter : {data().lose_s1, data().heartUsed, data().start_s1, data().booster_spend})
    EXPECT_EQ(counter, 0);
  EXPECT_EQ(data().total_booster_spend, 9) << "the all-time counts are kept";

  // The flag on the save record alone selects the longer form; the arguments are the same as
  // before.
  data().level1Sumads = true;
  front().checkpoint_end("7", 30, 40, 1, 2, 5, 6, 70, 3);
  const platform::AnalyticsEvent longForm = sdk().EventsNamed("checkpoint_end")[1];
  ASSERT_EQ(longForm.parameters.size(), 34u);
  const std::vector<std::string> names = NamesOf(longForm);
  // Positions count from zero and are checked as well as the names, because the order of the
  // parameters is part of the event.
  EXPECT_EQ(names[15], "sum_booster");
  EXPECT_EQ(names[28], "sumstart_s2");
  EXPECT_EQ(names[30], "sumads");
  EXPECT_EQ(names[31], "level_ads");
  // This is the all-time total of 9 and not the level's own count, which the first summary already
  // set back to 0.
  EXPECT_EQ(ValueOf<std::int64_t>(longForm, "sum_booster"), 9);
}

TEST_F(LevelFunnel, EachLevelReportsItsRemoteVersionRowOrTheFallback) {
  // Level 12 has a row in the remote table, 13 has none and "abc" is not a number; the last two
  // share the same fallback pair.
  front().level_start("12", "1", "0");
  front().level_start("13", "1", "0");
  front().level_start("abc", "1", "0");
  const auto sent = sdk().EventsNamed("level_start");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(ValueOf<std::int64_t>(sent[0], "levelversion2"), 7);
  // The time is in milliseconds and does not fit into 32 bits, so it has to stay a 64-bit integer
  // all the way.
  EXPECT_EQ(ValueOf<std::int64_t>(sent[0], "timestampLevel2"), 1700000000000);
  for (int i : {1, 2}) {
    EXPECT_EQ(ValueOf<std::int64_t>(sent[i], "levelversion2"), 1);
    EXPECT_EQ(ValueOf<std::int64_t>(sent[i], "timestampLevel2"), 1728012482293);
  }
}

TEST_F(LevelFunnel, BigLevelsAndTheCheckpointWindowGetTheirExtraEvents) {
  struct Case {
    const char* level;
    std::size_t bigStart, filterStart, bigSummary, bigFail;
  };
  // The rows stand on the limits. The checkpoint window includes both ends, so 10 and 20 count
  // while 9 and 21 do not. Starts are big from 100 on, but the extra summary and failure events
  // begin only above 800, so 800 has neither and 801 has both.
  const Case cases[] = {{"9", 0, 0, 0, 0}, {"10", 0, 1, 0, 0}, {"20", 0, 1, 0, 0}, {"21", 0, 0, 0, 0},
                        {"99", 0, 0, 0, 0}, {"100", 2, 0, 0, 0}, {"800", 2, 0, 0, 0}, {"801", 2, 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The event log runs on through all cases, so each one is measured as a difference. The two
    // big start events are added together, which is why a big level expects 2.
    const std::size_t bigBefore = Count("level_start_bigLevel") + Count("level_start_big_stage1");
    const std::size_t filterBefore = Count("level_start_filter");
    const std::size_t summaryBefore = Count("checkpoint_end_big_level");
    const std::size_t failBefore = Count("level_fail_big_level");
    front().level_start(c.level, "1", "0");
    // The test itself makes this call only from 100 on, so the zeros for smaller levels show that
    // level_start sends neither big event for them.
    if (std::stoi(c.level) >= 100) front().level_start_bigLevel(c.level, "1", "0");
    front().checkpoint_end(c.level, 1, 1, 0, 0, 1, 1, 2, 0);
    front().level_fail(c.level, "1", 10, 0, 3, 2, true);
    EXPECT_EQ(Count("level_start_bigLevel") + Count("level_start_big_stage1") - bigBefore, c.bigStart);
    EXPECT_EQ(Count("level_start_filter") - filterBefore, c.filterStart);
    EXPECT_EQ(Count("checkpoint_end_big_level") - summaryBefore, c.bigSummary);
    EXPECT_EQ(Count("level_fail_big_level") - failBefore, c.bigFail);
  }
}

TEST_F(LevelFunnel, LossesCountPerStepAndMarkTheConfiguredLevelOnceTheAllTimeCountIsReached) {
  // The second argument picks the step whose counters rise, and the last says whether time ran
  // out. This call adds to both step 1 counters, while the next one adds a loss to step 2 but none
  // by time.
  front().level_fail("5", "1", 10, 0, 3, 2, true);
  front().level_fail("6", "2", 10, 0, 3, 2, false);
  EXPECT_EQ(data().lose_s1, 1);
  EXPECT_EQ(data().lose_by_time_s1, 1);
  EXPECT_EQ(data().lose_s2, 1);
  EXPECT_EQ(data().lose_by_time_s2, 0);
  EXPECT_EQ(Count("step1_fail"), 1u);
  EXPECT_EQ(sdk().userProperties().count("skill"), 0u) << "two losses so far";
  front().level_fail("6", "1", 10, 0, 3, 2, true);
  EXPECT_EQ(sdk().userProperties().count("skill"), 0u) << "three, but not on level 5";
  // This is the fourth loss, past the configured three. The mark therefore needs at least that
  // many losses in total, not exactly three, together with a loss on the watched level.
  front().level_fail("5", "1", 10, 0, 3, 2, true);
  EXPECT_EQ(sdk().userProperties().at("skill"), "amateur");
  EXPECT_EQ(s->prefs().GetInt(FirebaseManager::kCountLoseLevelKey), 4);
  front().level_complete("5", "1");
  // Completing a level sets the stored count back to 0, so the next mark needs a new run of
  // losses.
  EXPECT_EQ(s->prefs().GetInt(FirebaseManager::kCountLoseLevelKey), 0);
}

TEST_F(LevelFunnel, ADailyChallengeSendsNoFunnelEventButOfflineWinsStillCount) {
  s->central().isChallenge = true;
  front().level_start("3", "1", "0");
  front().level_fail("3", "1", 10, 0, 3, 2, true);
  front().level_stage("3", "1", "start");
  EXPECT_EQ(Count("level_start") + Count("level_fail"), 0u);
  // The guard comes before the counting, so a lost challenge does not leak into the next level's
  // summary.
  EXPECT_EQ(data().lose_s1, 0);
  EXPECT_EQ(Count("level_stage"), 1u) << "it has no challenge guard";

  s->t.ctx().GetSubsystem<engine::Device>()->SetReachability(engine::NetworkReachability::NotReachable);
  // Without this wait the front would still take the device to be online and the two wins below
  // would not count as offline.
  s->t.advance(6);  // the reachability monitor polls
  front().level_complete("3", "2");
  front().level_complete("4", "2");
  const auto offline = sdk().EventsNamed("level_complete_offline");
  ASSERT_EQ(offline.size(), 2u);
  // The parameter is a running number sent as text: the first offline win gives "1" and the second
  // "2". It goes on counting although a challenge is active.
  EXPECT_EQ(ValueOf<std::string>(offline[1], "numb"), "2");
}

TEST_F(LevelFunnel, ADevelopmentBuildSendsOnlyTheUnguardedEvents) {
  front().debugBuild = true;
  // Start-up has already sent events of its own, so only those from this index on belong to the
  // calls below.
  const std::size_t before = sdk().events().size();
  front().level_start("3", "1", "0");
  front().level_fail("3", "1", 10, 0, 3, 2, true);
  front().coins_earn("shop", 10);
  front().masterpass("1", "2", "gold", true);
  front().LevelNoHole();
  front().DailyQuestClaim("0");
  front().AppsflyerLoadedData();
  std::vector<std::string> sent;
  for (std::size_t i = before; i < sdk().events().size(); ++i) sent.push_back(sdk().events()[i].name);
  // The whole list is compared, so a single event from the first four calls, which a development
  // build holds back, would fail the test as surely as a missing one from the last three.
  EXPECT_EQ(sent, (std::vector<std::string>{"play_no_hole", "daily_quest_claimed", "loaded_data"}));
}

TEST_F(LevelFunnel, ALoginMilestoneIsSentOncePerDayIndex) {
  front().checkpoint_login(3);
  front().checkpoint_login(3);
  front().checkpoint_login(7);
  EXPECT_EQ(Count("checkpoint_login"), 2u);
}

}  // namespace
}  // namespace nembrix::testing
