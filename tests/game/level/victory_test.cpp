// A won or lost step booked on the real Game scene: the record, the analytics,
// the attribution milestones and the hand-over to the level screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/server/profile_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/level/popup_booster_challenge.h"
#include "game/ui/ui_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/attribution/attribution.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using game::SaveData;

bool Ready() { return game::CreateLevelManager::StepReady(); }

// Runs the started game up to a built step, so the tests can call Victory or Defeat directly
// instead of playing. Changes made through data() reach the managers at once, while Stored() shows
// what has been saved.
class Outcome : public ::testing::Test {
 protected:
  void SetUp() override {
    TestAppOptions options;
    options.startGame = true;
    app = std::make_unique<TestApp>(std::move(options));
    // The manager and screen accessors dereference their instances unchecked, so no test body may
    // run before the step is ready.
    ASSERT_TRUE(StepUntil(*app, Ready));
  }

  SaveData& data() { return *game::DataManager::LiveData(); }
  game::LevelManager& manager() { return *game::LevelManager::instance; }
  game::FormGame& screen() { return *game::UIManager::instance->formGame; }
  platform::Analytics& analytics() { return *app->ctx().GetSubsystem<platform::Analytics>(); }
  // Parses the saved text into a new record at each call. A change that was made in memory but not
  // saved therefore shows up as a difference from data().
  SaveData Stored() {
    SaveData stored;
    EXPECT_TRUE(engine::ReadRecordJson(
        app->ctx().GetSubsystem<engine::PreferenceStore>()->GetString(game::DataManager::DATA_SAVED), stored));
    return stored;
  }
  /// Step 2 of the level with this saved index is won.
  void WinStepTwo(std::int32_t index) {
    // Both level numbers are set together because a step 2 win is expected to move both to index +
    // 1.
    data().level = data().indexLevel = index;
    // This flag makes Victory treat the win as step 2; left false, the same call books step 1 and
    // sets the flag itself.
    data().isNextLevel = true;
    manager().Victory();
  }
  // Counts events by stage and status. An empty value matches any event, even one without that
  // parameter, so leaving out the status counts all of them.
  int Sent(const std::string& event, const std::string& stage, const std::string& status = "") {
    const auto events = analytics().EventsNamed(event);
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const platform::AnalyticsEvent& e) {
      auto has = [&e](const char* name, const std::string& value) {
        return value.empty() || std::any_of(e.parameters.begin(), e.parameters.end(), [&](const auto& p) {
                 // The name is compared first, so std::get runs just on the parameter asked for.
                 // It throws if that parameter does not hold a string.
                 return p.name == name && std::get<std::string>(p.value) == value;
               });
      };
      return has("stage", stage) && has("status", status);
    }));
  }

  std::unique_ptr<TestApp> app;
};

// One step 2 win: the saved index and streak before it, and the streak and spin progress expected
// after it. The index is the level being won, so index 1 leads to level 2.
struct StepTwoWin {
  const char* name;
  std::int32_t index;
  std::int32_t winStreak;
  std::int32_t winStreakAfter;
  std::int32_t spinGain;
};

class StepTwoWins : public Outcome, public ::testing::WithParamInterface<StepTwoWin> {};

// Sets known starting values, wins step 2 once and checks the live record, the stored record, the
// analytics and the delayed backup.
TEST_P(StepTwoWins, AdvanceTheLevelWithTheWinStreakAndSpinFromTheirLevels) {
  const StepTwoWin& w = GetParam();
  data().winStreak = w.winStreak;
  data().accumulate_winstreak = w.winStreak;
  data().currentSpinProgress = 0;
  data().retryLevel = false;
  data().firstTryWin = 0;
  // The win is expected to move these 4 into countBarCurrent and leave 0 here.
  game::GameConfig::instance->eventBracketCount = 4;
  data().reduceLifeCountMove = true;
  int told = 0;
  std::int32_t savedWhenTold = -1;
  // The handler reads the store while the event is being raised. Reading it after Victory returns
  // would not tell whether the save came before or after the event.
  manager().OnStepWon.Add([&](game::StepWin win) {
    ++told;
    EXPECT_EQ(win, game::StepWin::Level);
    savedWhenTold = Stored().level;
  });
  WinStepTwo(w.index);

  EXPECT_EQ(told, 1);
  EXPECT_EQ(savedWhenTold, w.index + 1) << "the level screen hears of the win once the advance is saved";
  EXPECT_FALSE(Stored().reduceLifeCountMove) << "a win settles the attempt's stake";

  EXPECT_EQ(data().winStreak, w.winStreakAfter);
  // Unlike winStreak, this counter has no stop at three: from 3 at index 17 it goes to 4 while
  // winStreak stays at 3. Both leave index 16 unchanged.
  EXPECT_EQ(data().accumulate_winstreak, w.winStreak + (w.index > 16 ? 1 : 0));
  EXPECT_EQ(data().currentSpinProgress, w.spinGain);
  EXPECT_EQ(data().level, w.index + 1);
  EXPECT_EQ(data().indexLevel, w.index + 1);
  EXPECT_FALSE(data().isNextLevel);
  EXPECT_EQ(data().firstTryWin, 1) << "won at the first try";
  EXPECT_EQ(data().countBarCurrent, 4);
  EXPECT_EQ(game::GameConfig::instance->eventBracketCount, 0);
  EXPECT_EQ(Stored().level, w.index + 1) << "the advanced level is saved at once";
  EXPECT_EQ(Sent("level_stage", "2", "complete"), 1);
  EXPECT_EQ(Sent("level_complete", "2"), 1);
  EXPECT_TRUE(screen().isPause) << "the level screen pauses";
  EXPECT_EQ(game::ProfileManager::Ins(app->ctx()).pendingPushes, 1) << "the backup waits 0.25 s";
  // 0.3 s is just past the 0.25 s wait, so the pending push must have gone out by then.
  app->advance(0.3);
  EXPECT_EQ(game::ProfileManager::Ins(app->ctx()).pendingPushes, 0);
}

// The cases sit on both sides of each threshold: 1 and 2 for the spin, 16 and 17 for the streak.
// The last one starts at the streak's upper limit.
INSTANTIATE_TEST_SUITE_P(Levels, StepTwoWins,
                         ::testing::Values(StepTwoWin{"NewLevel2KeepsTheSpin", 1, 0, 0, 0},
                                           StepTwoWin{"NewLevel3MovesTheSpin", 2, 0, 0, 1},
                                           StepTwoWin{"Index16KeepsTheStreak", 16, 1, 1, 1},
                                           StepTwoWin{"Index17RaisesTheStreak", 17, 1, 2, 1},
                                           StepTwoWin{"TheStreakStopsAtThree", 17, 3, 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Milestone {
  std::int32_t index;
  int attributionEvents;
};

class Milestones : public Outcome, public ::testing::WithParamInterface<Milestone> {};

// The two counts must agree: the first takes in milestones of any level, the second just the level
// reached. A milestone sent for another level would raise the first count alone.
TEST_P(Milestones, FollowTheCheckpointEnd) {
  const Milestone& m = GetParam();
  WinStepTwo(m.index);
  const std::string level = std::to_string(m.index + 1);
  const auto ends = analytics().EventsNamed("checkpoint_end");
  // This has to be an assertion that stops the test, because the next line reads the first
  // element.
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(std::get<std::string>(ends[0].parameters[0].value), level);
  const auto& sent = app->ctx().GetSubsystem<platform::Attribution>()->events();
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const auto& e) { return e.name.starts_with("level_achieved_"); }),
            m.attributionEvents);
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [&](const auto& e) { return e.name == "level_achieved_" + level; }),
            m.attributionEvents);
}

// The milestone belongs to the level reached, not the index won: index 9 reaches level 10 and
// sends its event twice, 20 and 65 send theirs once for 21 and 66, and 22 and 71 send none.
INSTANTIATE_TEST_SUITE_P(Indexes, Milestones,
                         ::testing::Values(Milestone{9, 2}, Milestone{20, 1}, Milestone{65, 1}, Milestone{21, 0},
                                           Milestone{70, 0}),
                         [](const auto& info) { return "Index" + std::to_string(info.param.index); });

// What the level screen hears of each outcome, in order.
struct Told {
  const char* name;
  bool challenge, stepTwo, lost;
  std::vector<std::string> events;
};

class OutcomeEvents : public Outcome, public ::testing::WithParamInterface<Told> {};

// Each handler appends to one shared list, so the final comparison catches a missing, repeated or
// misplaced event at once.
TEST_P(OutcomeEvents, AreRaisedOnceEachInTheBookkeepingsOrder) {
  const Told& c = GetParam();
  game::GameManager::instance->isChallenge = c.challenge;
  data().isNextLevel = c.stepTwo;
  data().currentDailyChallenge = 0;
  // One entry is enough, since the current challenge is 0 and a challenge win marks the entry at
  // that index.
  data().allDailyChallengeStatus.assign(1, false);
  std::vector<std::string> heard;
  manager().OnStepOver.Add([&] { heard.push_back("over"); });
  manager().OnStepWon.Add([&](game::StepWin win) {
    heard.push_back(win == game::StepWin::StepOne ? "won step one"
                    : win == game::StepWin::Level ? "won level"
                                                  : "won daily challenge");
  });
  manager().OnVictoryBooked.Add([&] { heard.push_back("booked"); });
  // The stored flag is read inside the handler, so "lost, saved" can appear just when the stake
  // has reached the store before the event.
  manager().OnStepLost.Add([&] { heard.push_back(Stored().reduceLifeCountMove ? "lost, saved" : "lost"); });
  if (c.lost) manager().Defeat();
  else manager().Victory();
  EXPECT_EQ(heard, c.events);
}

// The daily challenge case also has the step 2 flag set: the challenge takes precedence, and "won
// level" must not be heard.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, OutcomeEvents,
    ::testing::Values(Told{"StepOne", false, false, false, {"over", "won step one", "booked"}},
                      Told{"StepTwo", false, true, false, {"over", "won level", "booked"}},
                      Told{"DailyChallenge", true, true, false, {"over", "won daily challenge", "booked"}},
                      Told{"TimeOut", false, false, true, {"over", "lost, saved"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WinKind {
  const char* name;
  bool challenge, stepTwo;
};

class WinSaves : public Outcome, public ::testing::WithParamInterface<WinKind> {};

// A crash right after a win must find the whole win stored, and a win must cost one write.
TEST_P(WinSaves, TheRecordOnceWithEveryChangeOfTheWinInIt) {
  const WinKind& c = GetParam();
  game::GameManager::instance->isChallenge = c.challenge;
  data().level = data().indexLevel = 20;
  data().isNextLevel = c.stepTwo;
  data().currentDailyChallenge = 0;
  data().allDailyChallengeStatus.assign(1, false);
  // Raised in memory so that the win has to lower it again, and the lowered value has to be part
  // of the single write.
  data().reduceLifeCountMove = true;
  auto& store = *app->ctx().GetSubsystem<engine::PreferenceStore>();
  // The count is taken right before the win, so start-up saves do not matter and the difference is
  // the win's own writes.
  const std::uint32_t before = store.CommitCount(game::DataManager::DATA_SAVED);
  manager().Victory();
  EXPECT_EQ(store.CommitCount(game::DataManager::DATA_SAVED), before + 1);
  // Comparing the whole text catches a field changed after the save, whichever it is, without a
  // check per field.
  EXPECT_EQ(store.GetString(game::DataManager::DATA_SAVED), engine::WriteRecordJson(data()))
      << "the stored record is the record after the win";
  EXPECT_FALSE(Stored().reduceLifeCountMove);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WinSaves,
                         ::testing::Values(WinKind{"StepOne", false, false}, WinKind{"StepTwo", false, true},
                                           WinKind{"DailyChallenge", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Outcome, StepOneCompletesItsStageOnlyTheFirstTimeAndHandsOverToStepTwo) {
  // Level and completed mark start equal at 4, which lets the first win complete the stage and
  // raise the mark to 5. On the retry the level is still 4 but the mark is ahead, so no second
  // "complete" is sent, while level_complete is sent for both wins.
  data().level = data().cp_complete_norm = 4;
  manager().timeHit = 7;
  manager().Victory();
  EXPECT_TRUE(data().isNextLevel);
  EXPECT_EQ(data().easyTimeHit, 7);
  EXPECT_EQ(data().cp_complete_norm, 5);
  EXPECT_EQ(Stored().cp_complete_norm, 5) << "step 1 saves once its win is booked";
  EXPECT_TRUE(screen().isPause);
  // Both conditions are needed: the win paused the screen, so a ready step alone would not show
  // that play has resumed.
  ASSERT_TRUE(StepUntil(*app, [this] { return Ready() && !screen().isPause; })) << "step 2 is built and runs";

  // A retry of the level wins step 1 again.
  data().isNextLevel = false;
  manager().Victory();
  ASSERT_TRUE(StepUntil(*app, Ready));
  EXPECT_EQ(Sent("level_stage", "1", "complete"), 1);
  EXPECT_EQ(Sent("level_complete", "1"), 2);
  EXPECT_EQ(data().level, 4);
}

TEST_F(Outcome, ADailyChallengeWinBooksTheChallengeAndLeavesTheLevel) {
  game::GameManager::instance->isChallenge = true;
  data().level = data().indexLevel = 30;
  // With the step 2 flag up, a win booked the normal way would advance level 30 and clear the
  // flag. Both staying put shows that the challenge branch was taken.
  data().isNextLevel = true;
  data().currentDailyChallenge = 2;
  data().allDailyChallengeStatus.assign(5, false);
  manager().Victory();
  EXPECT_EQ(data().level, 30);
  EXPECT_TRUE(data().isNextLevel);
  EXPECT_TRUE(data().allDailyChallengeStatus[2]);
  EXPECT_EQ(data().quest_passDailyChallenge, 1);
  EXPECT_TRUE(screen().isPause);
  EXPECT_TRUE(analytics().EventsNamed("checkpoint_end").empty());
}

TEST_F(Outcome, ADefeatPutsTheAttemptAtStakeSavesAndOpensTheLosePopup) {
  // The popup is opened first so that its closing by the defeat can be seen; one that was closed
  // from the start would pass without proving anything.
  engine::GameObject& popup = game::UIManager::instance->formGame_2->popupBoosterChallenge->gameObject();
  popup.SetActive(true);
  data().reduceLifeCountMove = false;
  manager().Defeat();
  EXPECT_TRUE(data().reduceLifeCountMove);
  EXPECT_TRUE(Stored().reduceLifeCountMove);
  EXPECT_TRUE(screen().isBlockPlay) << "the lose popup blocks play";
  EXPECT_FALSE(popup.activeSelf());
  // The level was not set in this test, so 0 is its starting value and a defeat must not move it.
  EXPECT_EQ(data().level, 0);
}

}  // namespace
}  // namespace nembrix::testing
