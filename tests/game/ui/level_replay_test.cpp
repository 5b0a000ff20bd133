// The level screen's replay and what quitting the app mid-level books: the
// replay's first-time explanation, its price by level, and a quit that ends
// the streak once, also when the app was killed rather than closed.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/progression/master_pass_manager.h"
#include "game/ui/form_game_2.h"
#include "game/ui/level/level_quit.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

using nembrix::testing::TempDir;
using nembrix::testing::TestApp;
using nembrix::testing::TestAppOptions;

// Runs the game on a temporary data directory, reloads a chosen level at its second step and reads
// what a replay or a quit does to the save, the ads and the analytics. Replay is pressed either by
// a tap injected at a control's screen point or by calling its handler. The quit tests launch
// again on the same directory or on a copy taken mid-level, so only what has reached the disk
// links one launch to the next. A mark in the preference store tells a later launch that a level
// was under way, and it is gone once the loss or win is booked.
constexpr const char* kHudReplay = "Hud/Replay";
constexpr const char* kIntroReplay = "LevelStartScreen/PopupIntroReplay/Panel/Content/Replay";

std::string ActiveScene(TestApp& t) {
  engine::SceneManager& scenes = t.ctx().scenes();
  return std::string(scenes.NameOf(scenes.activeScene()));
}

// Launching again on the same directory continues from the save it holds; a different directory
// keeps the runs apart.
std::unique_ptr<TestApp> Launch(const std::filesystem::path& dir) {
  TestAppOptions options;
  options.startGame = true;
  options.dataDir = dir;
  options.settings = {"ads.fill=1", "ads.latency=0.1"};
  options.adFrontMarketing = false;  // the ordinary ad flow
  return std::make_unique<TestApp>(std::move(options));
}

SaveData& Data() { return *DataManager::LiveData(); }
FormGame_2& Hud() { return *UIManager::instance->formGame_2; }
// An empty reference counts as hidden, and so does an object whose parent is switched off.
bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
bool AtStake(TestApp& app) {
  return app.ctx().GetSubsystem<engine::PreferenceStore>()->GetInt(level_quit::kAtStakeKey) == 1;
}

// A launch on the board of a level of the road, in its second step.
class LevelReplay : public ::testing::Test {
 protected:
  void SetUp() override { app = Launch(dir.path()); ASSERT_TRUE(InLevel()); }

  // The scene's name alone is not enough: the board's step must be ready too before a test touches
  // it.
  bool InLevel() {
    return StepUntil(*app, [this] { return ActiveScene(*app) == "Game" && CreateLevelManager::StepReady(); });
  }
  // Level `index` (0-based) loaded again at its second step.
  void PlayStep2(int index) {
    Data().level = Data().indexLevel = index;
    Data().isNextLevel = true;
    // The Game scene may already be the active one, so its name cannot tell the old level from the
    // new. The wait therefore looks for a level manager with another id, and allows for there
    // being none during the change.
    const engine::ObjectId before = LevelManager::instance.id();
    UIManager::instance->ChangeScene(Scene::Game, true);
    ASSERT_TRUE(StepUntil(*app, [before] {
      const LevelManager* manager = LevelManager::instance.get();
      return manager && manager->id() != before && CreateLevelManager::StepReady();
    }));
    app->step(30);
  }
  // Goes through the real input, so the control must be on show where it is tapped. A failed check
  // here returns only from this helper; the test that called it runs on.
  void Tap(const char* path) {
    const std::optional<engine::Vec2> at = app->ctx().GetSubsystem<engine::Ui>()->ScreenPointOf(path);
    ASSERT_TRUE(at) << path << " is not shown";
    app->ctx().GetSubsystem<engine::Input>()->InjectTap(*at);
    app->step(2);
  }
  platform::Ads& ads() { return *app->ctx().GetSubsystem<platform::Ads>(); }
  // Counts since the launch, so a test that repeats an action compares the count before and after.
  std::size_t Sent(const char* event) {
    return app->ctx().GetSubsystem<platform::Analytics>()->EventsNamed(event).size();
  }

  // Declared before the app, so it is destroyed after it and the directory is still there when the
  // app shuts down.
  TempDir dir;
  std::unique_ptr<TestApp> app;
};

TEST_F(LevelReplay, TheFirstReplayIsExplainedAndEndsTheStreakThenItsCloseReplaysTheStep) {
  PlayStep2(2);
  Data().winStreak = Data().accumulate_winstreak = 4;
  Tap(kHudReplay);
  EXPECT_TRUE(Active(Hud().obj_popupIntroReplay));
  // The streak is already lost at the press, while the explanation is still open; closing it is
  // not what costs it.
  EXPECT_EQ(Data().winStreak, 0);
  EXPECT_FALSE(Active(Hud().popupWinStreak)) << "the explanation comes first";

  // This is the replay button inside the explanation. It marks the explanation as seen and then
  // goes on with the replay.
  Tap(kIntroReplay);
  EXPECT_TRUE(Data().fisrtReplay);
  EXPECT_FALSE(Active(Hud().obj_popupIntroReplay));
  EXPECT_TRUE(Active(Hud().popupWinStreak)) << "the start screen starts the step again";
  EXPECT_TRUE(Data().isNextLevel) << "a replay keeps the step";
}

TEST_F(LevelReplay, TheReplayButtonTakesOnlyTheSecondStep) {
  PlayStep2(2);
  EXPECT_TRUE(Hud().replayBtn->interactable);
  Data().isNextLevel = false;
  // The button takes its state from the step when this runs, so it is called after the step is
  // changed.
  Hud().CheckBtnReplay();
  EXPECT_FALSE(Hud().replayBtn->interactable);
}

// The replay's price by level: the first five levels are free, a life only when the remote switch says so.
TEST_F(LevelReplay, AReplayIsFreeOnTheFirstFiveLevelsAndCostsAnAdAfter) {
  struct Case {
    int level;
    bool heartSwitch;
    bool needsAd;
    int livesTaken;
  };
  // Levels are 0-based, so 2 is within the first five and 6 is past them. The second row repeats
  // the free level with the switch on, where the price is one life: 5 - 4 = 1.
  const Case cases[] = {{2, false, false, 0}, {2, true, false, 1}, {6, false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlayStep2(c.level);
    ASSERT_TRUE(StepUntil(*app, [this] { return ads().IsReady(platform::AdFormat::Rewarded); }));
    // Counts the explanation as seen, so the press goes straight to the price.
    Data().fisrtReplay = true;
    Data().life = 5;
    // With unlimited lives running, the switch's life would not be taken.
    Data().tl_live = 0;
    Data().winStreak = 3;
    GameManager::instance->reduce_heart_replay_step_2 = c.heartSwitch;
    // Of the 10 wood, 4 came from the second step; the replay gives those up and leaves 10 - 4 =
    // 6.
    MasterPassManager::ins->woodClaimForPass = 10;
    MasterPassManager::ins->woodClaimForPass_step2 = 4;
    // Replays and sent events add up over the rows, so both are read before the press and compared
    // as differences.
    const std::int32_t today = Data().countReplayToday;
    const std::size_t fails = Sent("level_fail");
    Hud().Btn_replay();
    app->step(2);
    if (c.needsAd) {
      EXPECT_FALSE(Active(Hud().popupWinStreak)) << "nothing before the ad pays";
      ASSERT_TRUE(StepUntil(*app, [this] { return ads().showing().has_value(); }));
      // True reports the ad as watched to the end, which is what releases the replay.
      ads().Close(true);
      app->step(2);
    }
    EXPECT_TRUE(Active(Hud().popupWinStreak));
    EXPECT_EQ(Data().winStreak, 0);
    EXPECT_EQ(5 - Data().life, c.livesTaken);
    EXPECT_EQ(Data().countReplayToday - today, c.needsAd ? 1 : 0);
    EXPECT_EQ(MasterPassManager::ins->woodClaimForPass, 6) << "the abandoned step's wood is taken back";
    EXPECT_TRUE(GameManager::instance->retryStep2);
    EXPECT_EQ(Sent("level_fail") - fails, 1u);
    // Hidden so that the next row does not find the start screen of this one.
    Hud().popupWinStreak->SetActive(false);
  }
}

TEST_F(LevelReplay, AnAdNotWatchedToTheEndReplaysNothing) {
  PlayStep2(8);
  ASSERT_TRUE(StepUntil(*app, [this] { return ads().IsReady(platform::AdFormat::Rewarded); }));
  Data().fisrtReplay = true;
  Data().winStreak = 3;
  Hud().Btn_replay();
  ASSERT_TRUE(StepUntil(*app, [this] { return ads().showing().has_value(); }));
  ads().Close(false);
  app->step(2);
  EXPECT_FALSE(Active(Hud().popupWinStreak));
  // The streak is lost only when the replay goes through, so an ad broken off leaves the 3 as it
  // was.
  EXPECT_EQ(Data().winStreak, 3);
}

// Quitting the app mid-level, closed or killed: the streak ends and the level counts as retried, once.
TEST_F(LevelReplay, AQuitMidLevelEndsTheStreakOnceWhetherTheAppClosedOrWasKilled) {
  PlayStep2(10);
  Data().winStreak = Data().accumulate_winstreak = 3;
  Data().retryLevel = false;
  Data().startSessionLava = true;
  // Puts the streak of 3 on disk, so the zeros found after the launch must come from booking the
  // quit.
  DataManager::instance->SaveData();
  ASSERT_TRUE(AtStake(*app)) << "the level under way is marked as soon as it starts";

  // A kill leaves the data directory as it is between two frames.
  TempDir killed;
  std::filesystem::copy(dir.path(), killed.path(), std::filesystem::copy_options::recursive |
                                                       std::filesystem::copy_options::overwrite_existing);
  for (const std::filesystem::path& where : {dir.path(), killed.path()}) {
    SCOPED_TRACE(where == dir.path() ? "closed" : "killed");
    // The reset has to come before the launch: an assignment alone would build the new app first,
    // and the old one would write its quit to the directory after the new one had read it.
    app.reset();  // closed: it quits; killed: its own directory is not the copy's
    app = Launch(where);
    ASSERT_TRUE(StepUntil(*app, [this] { return ActiveScene(*app) == "Home"; }));
    EXPECT_EQ(Data().winStreak, 0);
    EXPECT_EQ(Data().accumulate_winstreak, 0);
    EXPECT_TRUE(Data().retryLevel);
    EXPECT_FALSE(AtStake(*app));
    EXPECT_FALSE(Data().startSessionLava) << "the Dira Deror run is lost";
    EXPECT_TRUE(Data().loseLavaQuestToday);
    // A range and not a fixed value, since the countdown may have run a little by the time Home is
    // reached.
    EXPECT_GT(Data().timeLoseLava, 0);
    EXPECT_LE(Data().timeLoseLava, 1800);

    // Booked once: a streak won after it survives the next launch from Home.
    Data().winStreak = 2;
    DataManager::instance->SaveData();
    app.reset();
    app = Launch(where);
    ASSERT_TRUE(StepUntil(*app, [this] { return ActiveScene(*app) == "Home"; }));
    EXPECT_EQ(Data().winStreak, 2);
  }
  // The app runs on the copied directory, a local that is removed when the test ends, before the
  // fixture lets its own app go.
  app.reset();
}

TEST_F(LevelReplay, AWonLevelLeavesNothingToBookAtTheNextLaunch) {
  PlayStep2(10);
  Data().winStreak = 3;
  LevelManager::instance->winLevel = true;
  // Sets the win by hand instead of playing the level. The event is what clears the mark, so the
  // copy made below holds a streak with nothing at stake.
  LevelManager::instance->OnVictoryBooked.Invoke();
  EXPECT_FALSE(AtStake(*app));
  DataManager::instance->SaveData();
  TempDir killed;
  std::filesystem::copy(dir.path(), killed.path(), std::filesystem::copy_options::recursive |
                                                       std::filesystem::copy_options::overwrite_existing);
  app = Launch(killed.path());
  ASSERT_TRUE(StepUntil(*app, [this] { return ActiveScene(*app) == "Home"; }));
  EXPECT_EQ(Data().winStreak, 3);
  // Closed here for the same reason as above: the copied directory goes away before the fixture's
  // members do.
  app.reset();
}

}  // namespace
}  // namespace game
