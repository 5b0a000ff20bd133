// The board's set-up at the start of each step: the first-start mark and the
// level-start analytics with their checkpoint counters.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/prefs/preference_store.h"
#include "game/board/game_play.h"
#include "game/core/data_manager.h"
#include "game/level/create_level_manager.h"
#include "platform/analytics/analytics.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace {

using nembrix::testing::TestApp;

// Text of the first parameter with this name that holds a string. A missing parameter, or one
// holding a number, gives the marker below, which then shows up in the failed comparison.
std::string Param(const platform::AnalyticsEvent& event, const std::string& name) {
  for (const auto& p : event.parameters)
    if (p.name == name)
      if (const auto* text = std::get_if<std::string>(&p.value)) return *text;
  return "<none>";
}

bool Ready() { return game::CreateLevelManager::StepReady(); }

TEST(BoardSetUp, TheFirstStepStartsItsCheckpointsOnceAndTheSecondStepReportsItsStage) {
  nembrix::testing::TestAppOptions options;
  // Runs the game's own start, so the first set-up happens without a call from the test.
  options.startGame = true;
  TestApp app(std::move(options));
  ASSERT_TRUE(nembrix::testing::StepUntil(app, Ready));
  app.step(2);
  auto& analytics = *app.ctx().GetSubsystem<platform::Analytics>();
  game::SaveData& data = *game::DataManager::LiveData();
  EXPECT_EQ(analytics.EventsNamed("checkpoint_pre_level").size(), 1u);
  EXPECT_TRUE(app.ctx().GetSubsystem<engine::PreferenceStore>()->Has("FirstInGame"));
  // Event lists are running totals since the app started, so later counts include these first
  // ones.
  const auto starts = analytics.EventsNamed("level_start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(Param(starts[0], "level"), "1");
  EXPECT_EQ(Param(starts[0], "stage"), "1");
  EXPECT_EQ(analytics.EventsNamed("checkpoint_start").size(), 1u);
  EXPECT_EQ(data.cp_start_norm, 1) << "the checkpoint moves on past this level";
  EXPECT_EQ(analytics.EventsNamed("level_stage").size(), 1u) << "level 0 is the step-1 completion checkpoint";
  EXPECT_TRUE(analytics.EventsNamed("level_start_bigLevel").empty());

  // The same step again: no second checkpoint, no second first-start event.
  game::CreateLevelManager::instance->DespamAllItem();
  // Runs the set-up again for the same step, after the old pieces are cleared. The start
  // checkpoint now stands at 1, past level 0, so its event stays at one while level_start and
  // level_stage each gain another.
  game::GamePlay::instance->SetUp();
  ASSERT_TRUE(nembrix::testing::StepUntil(app, Ready));
  app.step(2);
  EXPECT_EQ(analytics.EventsNamed("checkpoint_pre_level").size(), 1u);
  EXPECT_EQ(analytics.EventsNamed("level_start").size(), 2u);
  EXPECT_EQ(analytics.EventsNamed("checkpoint_start").size(), 1u);
  EXPECT_EQ(analytics.EventsNamed("level_stage").size(), 2u);

  // Selects the level's second step for the next set-up.
  data.isNextLevel = true;
  // Moves the completion checkpoint away from level 0, which was the reason step 1 reported its
  // stage. The third event can then only come from the rule for step 2.
  data.cp_complete_norm = 5;
  game::CreateLevelManager::instance->DespamAllItem();
  game::GamePlay::instance->SetUp();
  ASSERT_TRUE(nembrix::testing::StepUntil(app, Ready));
  app.step(2);
  const auto stages = analytics.EventsNamed("level_stage");
  // Stops here if the event is absent, since the checks below read entry 2, the newest.
  ASSERT_EQ(stages.size(), 3u) << "step 2 always reports its stage";
  EXPECT_EQ(Param(stages[2], "stage"), "2");
  EXPECT_EQ(Param(stages[2], "status"), "start");
  // The second step moves its own start counter, separate from the one checked after step 1.
  EXPECT_EQ(data.cp_start_hard, 1);
}

}  // namespace
