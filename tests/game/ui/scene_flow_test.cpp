// The scene flow as a player meets it: which scene each launch opens, the
// loading bar holding the next scene, the covers of a scene change, the
// input blocker of each scene and what a scene change stops.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/core/data_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/server/profile_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_home.h"
#include "game/ui/popups/popup_life.h"
#include "game/ui/popups/popup_no_internet.h"
#include "game/ui/popups/popup_win_streak.h"
#include "game/ui/form_loading.h"
#include "game/ui/loading_scene.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "tests/game/core/start_up_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using game::SaveData;
using game::Scene;
using game::UIManager;

// Returns an owned string, so a caller may keep the name while the active scene changes.
std::string ActiveScene(TestApp& t) {
  engine::SceneManager& scenes = t.ctx().scenes();
  return std::string(scenes.NameOf(scenes.activeScene()));
}

// Launches of the game, one after the other, on one data directory.
class Launches : public ::testing::Test {
 protected:
  /// Quits the running launch (which saves) and starts the game again; steps until the loading screen has opened
  /// the next scene and its shell has started.
  TestApp& Launch() {
    // The old app must be gone first. Assigning the new one directly would construct it before
    // destroying the old, and it would read the directory before the quitting launch had saved.
    app_.reset();
    TestAppOptions options;
    options.startGame = true;
    options.dataDir = dir_.path();
    // settings_ is read only here, so a test has to fill it before it launches.
    options.settings = settings_;
    options.adFrontMarketing = false;  // the ordinary build's Home, which leaves the gold alone
    app_ = std::make_unique<TestApp>(std::move(options));
    // "Untitled" is excluded as well as "Loading", since otherwise the wait could end before the
    // loading screen has even appeared.
    EXPECT_TRUE(StepUntil(*app_, [this] { return ActiveScene(*app_) != "Loading" && ActiveScene(*app_) != "Untitled"; }));
    app_->step();
    return *app_;
  }
  /// A launch past the very first one: it opens on Home, where the player closes the launch's app-open ad.
  TestApp& LaunchOnHome() {
    // On a fresh directory this one opens Game at level 0. Its result is dropped because the next
    // Launch destroys that app, and any reference taken from it would dangle.
    Launch();
    TestApp& t = Launch();
    EXPECT_EQ(ActiveScene(t), "Home");
    auto* ads = t.ctx().GetSubsystem<platform::Ads>();
    if (ads->showing()) ads->Close();
    t.step();
    return t;
  }
  /// Changes scene from the current one and steps until `scene` shows.
  void ChangeTo(Scene scene) {
    Shell().ChangeScene(scene);
    ASSERT_TRUE(StepUntil(*app_, [this, scene] { return ActiveScene(*app_) == game::SceneName(scene); }));
  }

  // Looked up on each call because a scene change brings a new shell. A UIManager reference taken
  // before the change must not be used after it.
  UIManager& Shell() { return *UIManager::instance; }
  SaveData& data() { return *game::DataManager::LiveData(); }
  // Parses the text in the preference store, whereas data() is the record in memory. Comparing the
  // two tells whether a save has really happened.
  SaveData Stored() {
    SaveData stored;
    EXPECT_TRUE(engine::ReadRecordJson(
        app_->ctx().GetSubsystem<engine::PreferenceStore>()->GetString(game::DataManager::DATA_SAVED), stored));
    return stored;
  }

  TempDir dir_;
  std::vector<std::string> settings_;
  std::unique_ptr<TestApp> app_;
};

// ---- Which scene a launch opens ----

struct LaunchRow {
  const char* name;
  /// Applied to the previous launch's record before it quits.
  std::function<void(SaveData&)> before;
  const char* scene;
  std::int32_t gold;
};

TEST_F(Launches, AtLevelZeroLaunchesAlternateBetweenGameAndHomeAndTheStartGoldComesOnce) {
  // The rows build on each other's saved record and cannot be reordered. At level 0 a set
  // isFirstStart leads to Game, which clears it; the next launch finds it clear, opens Home and
  // sets it again. From level 3 on both values lead to Home. The gold stays 42 because
  // setStartGold is already true.
  const LaunchRow rows[] = {
      {"fresh install", nullptr, "Game", 1000},
      {"second launch at level 0", nullptr, "Home", 1000},
      {"third launch at level 0", [](SaveData& d) { d.gold = 42; }, "Game", 42},
      {"a launch above level 0, first start set", [](SaveData& d) { d.level = 3; }, "Home", 42},
      {"a launch above level 0, first start clear", [](SaveData& d) { d.isFirstStart = false; }, "Home", 42},
  };
  for (const LaunchRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Edits the live record of the launch still running, which Launch() then saves by quitting it.
    // The first row must have no edit, as no app exists yet.
    if (row.before) row.before(data());
    TestApp& t = Launch();
    EXPECT_EQ(ActiveScene(t), row.scene);
    EXPECT_EQ(data().gold, row.gold);
    EXPECT_TRUE(data().setStartGold);
    if (ActiveScene(t) == "Game") {
      const SaveData stored = Stored();
      EXPECT_FALSE(stored.isFirstStart) << "the Game road saves before the scene loads";
      EXPECT_TRUE(stored.setStartGold);
      EXPECT_EQ(stored.gold, row.gold);
    } else {
      EXPECT_TRUE(data().isFirstStart) << "every Home launch sets the first start again";
    }
  }
}

TEST_F(Launches, TheFirstStartGoldIsTheRemoteValue) {
  StartUpPeer peer;
  // The value arrives as text and must end up as the number 2500 in place of the usual 1000, in
  // memory and in the store.
  peer.remoteValues = R"({"start_gold_v6": "2500"})";
  settings_ = peer.Settings(true);
  TestApp& t = Launch();
  EXPECT_EQ(ActiveScene(t), "Game");
  EXPECT_EQ(data().gold, 2500);
  EXPECT_EQ(Stored().gold, 2500);
}

// ---- The loading bar holds the next scene ----

struct BarCase {
  const char* name;
  /// When the load is started (the save record is loaded), seconds after the bar.
  double loadStartsAt;
  /// When the next scene shows.
  double opensAt;
};

class LoadingBar : public ::testing::TestWithParam<BarCase> {};

// The scene opens at the later of two moments, the bar's end at 3 seconds and the load's start: a
// load at 1 second opens at 3, a load at 5 seconds opens at 5.
TEST_P(LoadingBar, TheNextSceneShowsOnceBothTheBarAndTheLoadAreDone) {
  const BarCase& c = GetParam();
  TestApp t;
  engine::Ref<game::FormLoading> screen;
  // The builder runs later, inside a step, and writes to `screen` by reference. The duration is
  // set here because the bar starts in the following frame.
  t.ctx().scenes().Register("Bar", [&screen](engine::Context& ctx) {
    game::FormLoading& form = game::BuildLoadingScreen(ctx);
    form.loadDuration = 3;
    screen = &form;
  });
  t.ctx().scenes().LoadScene("Bar");
  t.step(2);  // built at the end of the first frame; the bar starts in the second
  ASSERT_TRUE(screen);
  const engine::Ref<engine::RectTransform> fill = screen->fillImage;
  EXPECT_NEAR(fill->sizeDelta().x, game::FormLoading::kFillStartWidth, 1);
  EXPECT_FLOAT_EQ(fill->sizeDelta().y, game::FormLoading::kFillHeight);
  // The bar began in the frame just stepped, so its start lies one frame before the current time.
  const double start = t.ctx().time.time - TestApp::kFrameSeconds;

  t.advance(c.loadStartsAt);
  screen->StartRoutine(screen->IELoadScene(Scene::Home));
  float widest = 0;
  // The ten-second limit ends the loop if the scene never opens; the name check below then fails
  // instead of the test hanging.
  while (ActiveScene(t) == "Bar" && t.ctx().time.time - start < 10) {
    // The fill goes away with its scene, so the Ref is tested before each read.
    if (fill) widest = std::max(widest, fill->sizeDelta().x);
    t.step();
  }
  const double opened = t.ctx().time.time - start;
  EXPECT_EQ(ActiveScene(t), "Home");
  EXPECT_GE(opened, c.opensAt - TestApp::kFrameSeconds);
  EXPECT_LE(opened, c.opensAt + 0.15);
  EXPECT_NEAR(widest, game::FormLoading::kFillStartWidth + game::FormLoading::kFillGrowth, 1) << "the bar filled";
}

// The names become part of the test names, where the test framework accepts no spaces.
INSTANTIATE_TEST_SUITE_P(Timings, LoadingBar,
                         ::testing::Values(BarCase{"LoadReadyBeforeTheBar", 1, 3}, BarCase{"SlowerLoad", 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Scene changes ----

TEST_F(Launches, TheFirstSceneOfARunFadesInWithThePanelAndLaterScenesOpenWithTheAnimatedCover) {
  // Starts the app by hand because Launch() steps past the Loading scene, and its first frames are
  // what is checked here.
  TestAppOptions options;
  options.startGame = true;
  options.dataDir = dir_.path();
  app_ = std::make_unique<TestApp>(std::move(options));
  TestApp& t = *app_;
  t.step(2);  // the Loading scene is built at the end of the first frame and its shell starts in the second
  ASSERT_EQ(ActiveScene(t), "Loading");
  UIManager& loading = Shell();
  ASSERT_TRUE(loading.fadePanel->gameObject().activeSelf());
  EXPECT_GT(loading.fadePanel->alpha, 0.9f);
  EXPECT_FALSE(loading.fade2->gameObject().activeSelf());
  t.advance(loading.timeFadeIn);
  EXPECT_FALSE(loading.fadePanel->gameObject().activeSelf()) << "hidden once faded out";

  ASSERT_TRUE(StepUntil(t, [&t] { return ActiveScene(t) == "Game"; }));
  ASSERT_TRUE(StepUntil(t, game::CreateLevelManager::StepReady));
  ChangeTo(Scene::Home);
  t.step();
  UIManager& home = Shell();
  EXPECT_FALSE(home.fadePanel->gameObject().activeSelf());
  EXPECT_TRUE(home.fade2->IsInState(UIManager::kCoverHide));
  // Looks shortly before and shortly after the cover's time: 0.05 seconds early it is still
  // active, and 0.1 seconds later, just past the end, it is hidden.
  t.advance(UIManager::kCoverOpenSeconds - 0.05);
  EXPECT_TRUE(home.fade2->gameObject().activeSelf());
  t.advance(0.1);
  EXPECT_FALSE(home.fade2->gameObject().activeSelf());
}

TEST_F(Launches, TheStepTwoRoadFadesThePanelInAndTheNextSceneOutOfIt) {
  TestApp& t = LaunchOnHome();
  UIManager& home = Shell();
  const double asked = t.ctx().time.time;
  // The second argument picks the fading panel instead of the animated cover.
  home.ChangeScene(Scene::Game, true);
  EXPECT_TRUE(home.fadePanel->gameObject().activeSelf());
  t.advance(home.timeFadeOut - 0.05);
  EXPECT_EQ(ActiveScene(t), "Home") << "the load waits for the panel";
  // Copied now because `home` is gone once the Game scene has replaced its own.
  const float timeFadeOut = home.timeFadeOut;
  EXPECT_LT(home.fadePanel->alpha, 1);
  ASSERT_TRUE(StepUntil(t, [&t] { return ActiveScene(t) == "Game"; }));
  // Two frames of tolerance leave no room for another wait: the load begins as soon as the
  // fade-out ends.
  EXPECT_NEAR(t.ctx().time.time - asked, timeFadeOut, 2 * TestApp::kFrameSeconds);
  t.step();
  UIManager& game = Shell();
  EXPECT_TRUE(game.fadePanel->gameObject().activeSelf()) << "covered by the panel until the step is built";
  EXPECT_FALSE(game.fade2->gameObject().activeSelf());
  ASSERT_TRUE(StepUntil(t, game::CreateLevelManager::StepReady));
  t.advance(game.timeFadeIn + 0.05);
  EXPECT_FALSE(game.fadePanel->gameObject().activeSelf());
}

TEST_F(Launches, TheGameLoadCoverShowsOnlyOnTheRunsFirstRequestForTheGameScene) {
  TestApp& t = LaunchOnHome();
  UIManager& home = Shell();
  // The earlier launch did open Game, but that app has quit, so this is the first request of the
  // present run.
  home.ChangeScene(Scene::Game);
  EXPECT_TRUE(home.loadGameGO->activeSelf());
  EXPECT_TRUE(home.fade2->IsInState(UIManager::kCoverShow)) << "the cover closes";
  // Together with the next advance this places the load between 0.45 and 0.55 seconds after the
  // request.
  t.advance(0.45);
  EXPECT_EQ(ActiveScene(t), "Home") << "the load waits for the cover";
  t.advance(0.1);
  EXPECT_EQ(ActiveScene(t), "Game");

  ChangeTo(Scene::Home);
  UIManager& again = Shell();
  again.ChangeScene(Scene::Game);
  EXPECT_FALSE(again.loadGameGO->activeSelf());
  ASSERT_TRUE(StepUntil(t, [&t] { return ActiveScene(t) == "Game"; }));
}

TEST_F(Launches, TheGameSceneUncoversOneFrameAfterItsLevelStepIsBuiltOnEveryVisit) {
  TestApp& t = LaunchOnHome();
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    ChangeTo(Scene::Game);
    t.step();  // the shell starts
    UIManager& shell = Shell();
    EXPECT_TRUE(shell.fade2->gameObject().activeSelf()) << "covered on arrival";
    // -1 means not seen yet. Each variable takes the first frame in which its condition holds, so
    // a step first seen as built in frame 10 must have its cover opening in frame 12.
    int built = -1, opened = -1;
    for (int frame = 0; frame < 600 && opened < 0; ++frame) {
      t.step();
      if (built < 0 && game::CreateLevelManager::StepReady()) built = frame;
      if (shell.fade2->IsInState(UIManager::kCoverHide)) opened = frame;
    }
    ASSERT_GE(built, 0);
    // The step reports itself built at the end of a frame; the game sees it in the next frame, and the cover
    // opens one frame after that.
    EXPECT_EQ(opened, built + 2);
    t.advance(UIManager::kCoverOpenSeconds - 0.05);
    EXPECT_TRUE(shell.fade2->gameObject().activeSelf());
    t.advance(0.1);
    EXPECT_FALSE(shell.fade2->gameObject().activeSelf());
    ChangeTo(Scene::Home);
  }
}

TEST_F(Launches, EveryVisitOfTheGameSceneRunsItsStepsCountdown) {
  TestApp& t = LaunchOnHome();
  for (int visit = 1; visit <= 2; ++visit) {
    // The second visit finds the level file loaded: the step is built within the board's own start.
    SCOPED_TRACE("visit " + std::to_string(visit));
    ChangeTo(Scene::Game);
    ASSERT_TRUE(StepUntil(t, game::CreateLevelManager::StepReady));
    // Fetched anew on each visit, since the screen belongs to the shell of the current Game scene.
    game::FormGame& screen = *Shell().formGame;
    t.advance(3);
    EXPECT_TRUE(screen.isPlaying);
    EXPECT_LT(screen.currentDuration, screen.sumTime) << "the clock counts down";
    ChangeTo(Scene::Home);
  }
}

TEST_F(Launches, ASceneChangeStopsEveryTweenWithoutItsCompletionWhileABackupRequestedJustBeforeStillGoesOut) {
  TestApp& t = LaunchOnHome();
  float countUp = 0;
  bool completed = false;
  t.ctx().tweens().Float(0, 100, 2, [&countUp](float v) { countUp = v; }).OnComplete([&completed] { completed = true; });
  game::ProfileManager& profile = game::ProfileManager::Ins(t.ctx());
  t.step(30);
  // Must come before the scene change: the test is about work that is already pending when the
  // tweens are stopped.
  profile.PushDataToServer();
  Shell().ChangeScene(Scene::Game);
  // Read with no step in between, so the value counts as final only if ChangeScene stops the tween
  // within the call itself.
  const float stopped = countUp;
  // Longer than the tween's two seconds, so a surviving tween would have both moved on and
  // completed.
  t.advance(3);
  EXPECT_EQ(ActiveScene(t), "Game");
  EXPECT_FALSE(completed) << "a killed tween never completes";
  EXPECT_FLOAT_EQ(countUp, stopped) << "and stops where it was";
  // Without this, a tween that never started would pass the comparison above with 0 equal to 0.
  EXPECT_GT(stopped, 0);
  EXPECT_EQ(profile.pendingPushes, 0) << "the push ran on its kept manager";
}

TEST_F(Launches, AWonLevelBlocksInputForTwoSecondsThenTheWinPopupPaysOnceAndReturnsHome) {
  TestApp& t = Launch();
  ASSERT_EQ(ActiveScene(t), "Game");
  ASSERT_TRUE(StepUntil(t, game::CreateLevelManager::StepReady));
  data().isNextLevel = true;
  const std::int32_t gold = data().gold;
  game::LevelManager::instance->Victory();
  EXPECT_TRUE(Shell().IsInputBlocked());
  t.advance(game::FormGame::kWinPopupDelay - 0.05);
  EXPECT_TRUE(Shell().IsInputBlocked());
  // Ends 0.55 seconds past the popup delay, by when the blocker has lifted and the popup can be
  // tapped.
  t.advance(0.6);
  EXPECT_FALSE(Shell().IsInputBlocked());
  engine::Ui& ui = *t.ctx().GetSubsystem<engine::Ui>();
  const auto continueButton = ui.ScreenPointOf("LevelEndPopups/PopupWin/Frame/Panel/Content/Default/Continue");
  ASSERT_TRUE(continueButton) << "the win popup is up";
  t.ctx().GetSubsystem<engine::Input>()->InjectTap(*continueButton);
  t.step();
  // A second tap on the same spot one frame later. If both counted, the gold would grow by 30
  // instead of 15.
  t.ctx().GetSubsystem<engine::Input>()->InjectTap(*continueButton);
  t.advance(0.1 + UIManager::kCoverCloseSeconds);
  EXPECT_EQ(ActiveScene(t), "Home");
  EXPECT_EQ(data().level, 1);
  EXPECT_EQ(data().gold, gold + 15) << "paid once";
}

// ---- The input blocker ----

TEST_F(Launches, HomesBlockerLiftsItselfTenSecondsAfterTheLastBlockAndHoldsThePlayButtonMeanwhile) {
  TestApp& t = LaunchOnHome();
  UIManager& shell = Shell();
  shell.BlockInput();
  t.advance(8);
  // The second block restarts the ten seconds, so the blocker lifts at 18 seconds and not at 10.
  // The checks below fall at 9 seconds (press ignored), 17.9 (still blocked) and 18.1 (free).
  shell.BlockInput();
  const auto play = t.ctx().GetSubsystem<engine::Ui>()->ScreenPointOf("Canvas/Home/Play");
  ASSERT_TRUE(play);
  t.ctx().GetSubsystem<engine::Input>()->InjectTap(*play);
  t.advance(1);
  EXPECT_EQ(ActiveScene(t), "Home") << "the blocker swallowed the press";
  t.advance(8.9);
  EXPECT_TRUE(shell.IsInputBlocked());
  t.advance(0.2);
  EXPECT_FALSE(shell.IsInputBlocked());
}

TEST_F(Launches, GamesBlockerWaitsForUnblockInputAndOneUnblockUndoesAnyNumberOfBlocks) {
  TestApp& t = Launch();
  ASSERT_EQ(ActiveScene(t), "Game");
  UIManager& shell = Shell();
  shell.UnblockInput();
  EXPECT_FALSE(shell.IsInputBlocked()) << "an unblock without a block changes nothing";
  shell.BlockInput();
  shell.BlockInput();
  // Three times Home's limit, to show that no timer lifts the blocker here.
  t.advance(30);
  EXPECT_TRUE(shell.IsInputBlocked());
  // Blocks are not counted: two were made and this single call clears them.
  shell.UnblockInput();
  EXPECT_FALSE(shell.IsInputBlocked());
}

// Play opens the level start screen; its Start button starts the level.
void PressPlayThenStart(TestApp& t) {
  // The order matters, and each point is looked up only when its turn comes: Start is on screen
  // only after the tap on Play has been handled, which the two steps allow for.
  for (const char* button : {"Canvas/Home/Play", "Canvas/PopupWinStreak/Panel/Content/Start"}) {
    const auto at = t.ctx().GetSubsystem<engine::Ui>()->ScreenPointOf(button);
    ASSERT_TRUE(at) << button;
    t.ctx().GetSubsystem<engine::Input>()->InjectTap(*at);
    t.step(2);
  }
}

TEST_F(Launches, ThePlayButtonStartsTheSavedLevelAtItsFirstStep) {
  TestApp& t = LaunchOnHome();
  // Set to true so that finding it false afterwards proves the start of the level cleared it.
  data().isNextLevel = true;
  const std::int32_t replays = data().countReplayThisLevel;
  PressPlayThenStart(t);
  ASSERT_TRUE(StepUntil(t, [&t] { return ActiveScene(t) == "Game"; }));
  EXPECT_FALSE(data().isNextLevel);
  EXPECT_EQ(data().countReplayThisLevel, replays + 1);
}

TEST_F(Launches, WithoutALifeThePlayButtonStaysHome) {
  TestApp& t = LaunchOnHome();
  data().life = 0;
  // Both must be zero: with no lives left, remaining unlimited time alone would still start the
  // level, as the second half shows.
  data().tl_live = 0;
  PressPlayThenStart(t);
  t.advance(2);
  EXPECT_EQ(ActiveScene(t), "Home");
  EXPECT_FALSE(UIManager::instance->formHome->popupWinStreak->gameObject().activeSelf()) << "the start screen hides";

  ASSERT_TRUE(UIManager::instance->formHome->popupLife->gameObject().activeSelf()) << "the lives popup instead";
  // Closed so that the second attempt begins from the plain Home screen. `life` stays 0, which
  // leaves tl_live as the only reason the level may start.
  UIManager::instance->formHome->popupLife->Btn_Close();
  data().tl_live = 600;
  PressPlayThenStart(t);
  ASSERT_TRUE(StepUntil(t, [&t] { return ActiveScene(t) == "Game"; })) << "unlimited lives start the level";
  EXPECT_FALSE(data().isNextLevel);
}

TEST_F(Launches, WithNoLevelFileReadableTheGameSceneShowsTheNoInternetPopupAndItsRetryPlaysOnceOneIs) {
  TempDir assets;
  // Works on a copy, because the test moves the levels folder away and must not touch the source
  // tree.
  std::filesystem::copy(std::filesystem::path(NEMBRIX_SOURCE_DIR) / "assets", assets.path(),
                        std::filesystem::copy_options::recursive);
  settings_ = {"assets.root=" + assets.path().string()};
  const std::filesystem::path levels = assets.path() / "levels";
  TempDir elsewhere;  // out of the assets' reach
  const std::filesystem::path away = elsewhere.path() / "levels";
  // Moved before any launch, so no level file can already be loaded. The first launch inside
  // LaunchOnHome opens Game without levels too, which does no harm because Launch waits for the
  // scene's name and not for a level.
  std::filesystem::rename(levels, away);
  TestApp& t = LaunchOnHome();

  ChangeTo(Scene::Game);
  game::LevelManager& manager = *game::LevelManager::instance;
  // The Ref is tested before it is followed, as the popup may not be there yet in the first
  // frames.
  ASSERT_TRUE(StepUntil(t, [&manager] { return manager.popupNoInternet && manager.popupNoInternet->activeInHierarchy(); }));
  t.advance(UIManager::kCoverOpenSeconds + 0.1);
  EXPECT_FALSE(Shell().fade2->gameObject().activeSelf()) << "the scene uncovers to show the popup";
  auto& popup = *manager.popupNoInternet->GetComponent<game::PopupNoInternet>();
  ASSERT_TRUE(popup.Home);
  EXPECT_TRUE(popup.Home->activeSelf());

  // A retry while nothing is readable fails again and offers the retry again.
  popup.Home->transform().parent()->Find("Retry")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  // Gives the failing retry time to finish: the loading sign must be gone and the buttons back.
  t.advance(1);
  EXPECT_TRUE(manager.popupNoInternet->activeSelf());
  EXPECT_TRUE(popup.Home->activeSelf()) << "offered again";
  EXPECT_FALSE(popup.loading->activeSelf());

  // Only the files come back; the scene is not loaded again, so the retry alone has to build the
  // level.
  std::filesystem::rename(away, levels);
  popup.Home->transform().parent()->Find("Retry")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_TRUE(StepUntil(t, game::CreateLevelManager::StepReady));
  EXPECT_FALSE(manager.popupNoInternet->activeSelf()) << "hidden once the level is built";
  EXPECT_TRUE(manager.currentLevel);
}

}  // namespace
}  // namespace nembrix::testing
