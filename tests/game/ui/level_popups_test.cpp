// The level screen's small popups as a player meets them in a running level:
// pause, the level-start banner, the quit confirmation and the rating.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/board/game_play.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/events/balloon_rise_manager.h"
#include "game/ui/views/balloon_rise_alert_quit.h"
#include "game/events/event_space_mission_manager.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_text.h"
#include "game/progression/master_pass_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/popups/popup_continue_quit.h"
#include "game/ui/popups/popup_pause.h"
#include "game/ui/popups/popup_rate.h"
#include "game/ui/popups/popup_warning.h"
#include "game/ui/ui_manager.h"
#include "platform/review/review.h"
#include "tests/support/log_capture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using game::SaveData;

// Each test boots a whole app, waits for the scene named Game, then builds a popup under a canvas
// of its own and calls the popup's handlers directly. The outcome is read from the live save data,
// the level screen, the board and, for the rating, the log and the review service. Popups and
// tests share state through the game's singletons, so lives, level and event data are written
// before a popup is opened. Handlers that leave the level return before the scene has changed,
// which is why tests wait for Home afterwards.
std::string ActiveScene(TestApp& t) {
  engine::SceneManager& scenes = t.ctx().scenes();
  return std::string(scenes.NameOf(scenes.activeScene()));
}

// The first launch plays level 1 at once: the level screen is there to pause.
class LevelPopupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestAppOptions options;
    options.startGame = true;
    app_ = std::make_unique<TestApp>(std::move(options));
    // A fatal failure in SetUp keeps the test body from running, so the unchecked accessors below
    // are not used without a level screen.
    ASSERT_TRUE(StepUntil(*app_, [this] { return ActiveScene(*app_) == "Game"; }));
    app_->advance(2);
    engine::RectTransform& layer = engine::CreateUiElement(ctx(), "Popups", nullptr);
    layer.gameObject().AddComponent<engine::Canvas>();
    // Borrowed from the app's context: the pointer is good no longer than app_ and the layer
    // object it came from.
    layer_ = &layer.transform();
  }

  engine::Context& ctx() { return app_->ctx(); }
  TestApp& app() { return *app_; }
  // This accessor and the ones after it look the singleton up at each call and dereference it
  // unchecked, so they need a launched app, and the screen and board ones a running level.
  SaveData& data() { return *game::DataManager::LiveData(); }
  game::GameManager& central() { return *game::GameManager::instance; }
  game::FormGame& screen() { return *game::UIManager::instance->formGame; }
  bool boardBlocked() { return game::GamePlay::instance->blockPlay; }
  bool ReachesHome() {
    return StepUntil(*app_, [this] { return ActiveScene(*app_) == "Home"; });
  }

  std::unique_ptr<TestApp> app_;
  engine::Transform* layer_ = nullptr;
};

TEST_F(LevelPopupsTest, PauseLetsTapsThroughOnly0_2sAfterItsClose) {
  game::PopupPause& pause = game::BuildPopupPause(ctx(), *layer_);
  screen().PauseGame();
  // Set by hand, so that the false at the end shows the popup's close clearing the screen's block
  // as well as the board's.
  screen().isBlockPlay = true;
  pause.gameObject().SetActive(true);
  EXPECT_TRUE(boardBlocked());
  pause.Continue();
  EXPECT_FALSE(pause.IsShown());
  EXPECT_FALSE(screen().isPause) << "the countdown runs again at once";
  app().advance(0.15);
  EXPECT_TRUE(boardBlocked());
  EXPECT_TRUE(screen().isBlockPlay);
  app().advance(0.1);
  EXPECT_FALSE(boardBlocked());
  EXPECT_FALSE(screen().isBlockPlay);
}

TEST_F(LevelPopupsTest, PauseHomePressedTwiceTakesOneLifeAndReachesHome) {
  game::PopupPause& pause = game::BuildPopupPause(ctx(), *layer_);
  pause.gameObject().SetActive(true);
  // The count is compared with this reading instead of a fixed number, so the test does not depend
  // on how many lives a new save starts with.
  const int lives = data().life;
  pause.BackHome();
  pause.BackHome();
  EXPECT_EQ(data().life, lives - 1);
  ASSERT_TRUE(ReachesHome());
  // Read again after the scene change, so a second life taken on the way to Home would also show.
  EXPECT_EQ(data().life, lives - 1);
}

// One row: the saved level and step that go in, and which of the three banner objects must be
// active. Exactly one of the last three flags is true in each row.
struct Banner {
  const char* name;
  std::int32_t level;  // saved, 0-based
  bool stepTwo;
  bool normal, hard, veryHard;
};

class WarningBanner : public LevelPopupsTest, public ::testing::WithParamInterface<Banner> {};

TEST_P(WarningBanner, ShowsTheLevelsBannerAndClosesAfterAbout2_36sUnscaledIntoTheCountdown) {
  const Banner& b = GetParam();
  // Level and step are written before the popup is built, and the banner objects are read with no
  // frame after activation, so the choice of banner has to be made by then.
  data().level = b.level;
  data().isNextLevel = b.stepTwo;
  game::PopupWarning& warning = game::BuildPopupWarning(ctx(), *layer_);
  screen().timeFullPlay = 0;  // every start of the countdown sets it to 1
  screen().isBlockPlay = true;
  ctx().time.timeScale = 0.25f;  // the banner keeps real time
  bool ended = false;
  warning.end_action = [&ended] { ended = true; };
  warning.gameObject().SetActive(true);
  EXPECT_EQ(warning.obj_bthg->activeSelf(), b.normal);
  EXPECT_EQ(warning.obj_hard->activeSelf(), b.hard);
  EXPECT_EQ(warning.obj_very->activeSelf(), b.veryHard);
  // The banner must still stand at 2.3 s and be gone at 2.4 s. Were it to follow the time scale of
  // 0.25, those 2.4 s would count as only 0.6 s and it would still be open at the last checks.
  app().advance(2.3);
  EXPECT_TRUE(warning.gameObject().activeSelf());
  app().advance(0.1);
  EXPECT_FALSE(warning.gameObject().activeSelf());
  EXPECT_FALSE(screen().isBlockPlay);
  EXPECT_EQ(screen().timeFullPlay, 1) << "the countdown started";
  EXPECT_TRUE(ended);
}

// The same level gives two banners: saved level 309, the player's 310, is very hard on step one
// and only hard on step two. The lambda turns each row's name into the test's suffix, so names
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Levels, WarningBanner,
                         ::testing::Values(Banner{"VeryHardOnStepOne", 309, false, false, false, true},
                                           Banner{"VeryHardOnStepTwo", 309, true, false, true, false},
                                           Banner{"Hard", 304, false, false, true, false},
                                           Banner{"Normal", 302, false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class QuitTest : public LevelPopupsTest {
 protected:
  // Lives short of full, the next one half an hour away.
  void SetLives(int lives) {
    data().life = lives;
    // Zero ends the unlimited lives, under which a quit would spend nothing.
    data().tl_live = 0;
    // A whole countdown ahead keeps a refill from landing while the test runs and hiding the life
    // that was taken.
    data().timeCountFillHeart = game::GameManager::kSecondsPerLife;
  }
  // Returns the popup even when opening it leaves the level at once; popupGO then stays hidden, so
  // callers check it before relying on a warning.
  game::PopupContinueQuit& Open() {
    game::PopupContinueQuit& quit = game::BuildPopupContinueQuit(ctx(), *layer_);
    quit.Open(true);
    return quit;
  }
};

TEST_F(QuitTest, OneLifeLeftWarnsOfTheLifeThenOffersOnlyThePlainQuit) {
  SetLives(1);
  game::PopupContinueQuit& quit = Open();
  EXPECT_TRUE(quit.popupGO->activeSelf());
  EXPECT_TRUE(quit.obj_heart->activeSelf());
  EXPECT_TRUE(quit.obj_buttonQuit->activeSelf());
  EXPECT_FALSE(quit.obj_quitAndRetry->activeSelf()) << "no life would remain for a retry";
  quit.Btn_Quit();
  // The second press comes before the scene has changed. It must find the level already left, or
  // the count would be charged again after 1 - 1 = 0.
  quit.Btn_Quit();
  EXPECT_EQ(data().life, 0) << "one life, however often the quit is pressed";
  ASSERT_TRUE(ReachesHome());
}

TEST_F(QuitTest, WithLivesToSpareTheLastStepOffersQuitAndRetry) {
  SetLives(3);
  game::PopupContinueQuit& quit = Open();
  EXPECT_TRUE(quit.obj_heart->activeSelf());
  EXPECT_TRUE(quit.obj_quitAndRetry->activeSelf());
  EXPECT_FALSE(quit.obj_buttonQuit->activeSelf());
  quit.Btn_retry();
  // Retry and quit are two ways out of the same level, so pressing both still costs one life: 3 -
  // 1 = 2. The retry came first and its mark stays.
  quit.RealyQuit();
  EXPECT_EQ(data().life, 2);
  EXPECT_EQ(data().winStreak, 0);
  EXPECT_TRUE(data().retryLevel);
}

TEST_F(QuitTest, WithNoWarningDueItLeavesAtOnce) {
  data().tl_live = 600;  // unlimited lives: no life warning, and no life spent
  const int lives = data().life;
  game::PopupContinueQuit& quit = Open();
  // No button is pressed in this test: opening alone has to start the way to Home.
  EXPECT_FALSE(quit.popupGO->activeSelf());
  EXPECT_EQ(data().life, lives);
  ASSERT_TRUE(ReachesHome());
}

// Leaving a level by the quit confirmation, or by quitting the app mid-level, is a loss for the wins-in-a-row
// quests: an unfinished streak starts again, a finished one keeps its claim.
TEST_F(QuitTest, QuittingEndsTheUnfinishedWinsInARowQuests) {
  for (const bool retry : {false, true}) {
    SCOPED_TRACE(retry ? "retry" : "quit");
    // The round before spent a life and cleared a quest, so each round writes its starting values
    // again.
    SetLives(3);
    data().level = 20;
    data().quest_pass3LienTiep = 2;
    data().quest_pass5LienTiep = 5;
    game::PopupContinueQuit& quit = Open();
    // Both exits must book the same loss: the quest at 2 of 3 falls to 0, the one at 5 of 5 stays.
    if (retry) quit.Btn_retry();
    else quit.RealyQuit();
    EXPECT_EQ(data().quest_pass3LienTiep, 0);
    EXPECT_EQ(data().quest_pass5LienTiep, 5) << "complete: kept for its claim";
    app().step(2);
  }
}

TEST_F(LevelPopupsTest, QuittingTheAppMidLevelEndsTheStreakQuestsAndSavesIt) {
  data().level = 20;
  data().quest_pass3LienTiep = 2;
  ctx().BroadcastQuit();
  EXPECT_EQ(data().quest_pass3LienTiep, 0);
  // Reads the stored text, not the live data, with no save call in between: the quit handler
  // itself has to write the save after clearing the quest. Text that is not valid JSON throws here
  // and fails the test.
  const auto stored = nlohmann::json::parse(ctx().GetSubsystem<engine::PreferenceStore>()->GetString("DataSaved"));
  EXPECT_EQ(stored["quest_pass3LienTiep"], 0);
}

// One warning a press, in order: the Dozur Evezori points, then Balloon Rise, then the quit.
TEST_F(QuitTest, TheEventsWarnOneAfterTheOtherWithThePointsAtStake) {
  // Unlimited lives take the life warning out of the sequence, so the ladder's warning is the
  // first to show.
  data().tl_live = 600;
  auto& ladder = *game::EventSpaceMissionManager::instance;
  game::GameManager::instance->realtimeGetInternet = 1;  // a race runs only on a trusted clock
  game::SpaceMissionPlayerData me;
  me.playerType = game::PlayerType::Player;
  me.rankPoint = 3;  // short of the stage's finish line
  ladder.spaceMissionSeasonData.listPlayerdata = {me};
  ladder.spaceMissionSeasonData.eventStatus = game::EventStatus::InProgress;
  auto& balloon = *game::BalloonRiseManager::instance;
  game::BalloonRiseSaveModel jetpack;
  jetpack.eventStatus = game::EventStatus::InProgress;
  jetpack.curPoint = 40;
  jetpack.rankPoint = 2;  // inside its stage: a loss costs them
  balloon.balloonRiseSaveModel = jetpack;
  balloon.maxEventPoint = 100;
  game::PopupContinueQuit& quit = Open();
  ASSERT_TRUE(quit.eventSpaceMissionAlert->activeSelf());
  // The points stand between two rich-text tags, so searching for the digit with its angle
  // brackets does not match a 3 elsewhere in the text.
  EXPECT_NE(quit.lblAlertEventSpaceMission->gameObject().GetComponent<engine::UiText>()->text.find(">3<"),
            std::string::npos);
  // With another warning still due, this press moves on to it and does not leave the level.
  quit.Btn_Quit();
  EXPECT_FALSE(quit.eventSpaceMissionAlert->activeSelf());
  EXPECT_TRUE(quit.eventBalloonRiseAlert->activeSelf());
  // The loss shown comes from rankPoint, 2, and not from curPoint, 40.
  EXPECT_EQ(quit.eventBalloonRiseAlert->GetComponent<game::BalloonRiseAlertQuit>()->lblNumb->text, "-2");
  EXPECT_TRUE(quit.obj_quitAndRetry->activeSelf()) << "the last warning, and a life remains";
  quit.RealyQuit();
  ASSERT_TRUE(ReachesHome());
}

TEST_F(QuitTest, APackBoughtInThisLevelIsNotOfferedAgainAndTheNextLevelOffersTheSecond) {
  SetLives(3);
  central().buyNeverGiveUpThisLevel = true;
  // One pack bought so far. The flag for this level hides both offers; once it is cleared, a count
  // of 1 skips the first pack and offers the second.
  data().iapNeverGiveUp = 1;
  game::PopupContinueQuit& quit = Open();
  EXPECT_FALSE(quit.obj_neverGiveUpIap1->activeSelf());
  EXPECT_FALSE(quit.obj_neverGiveUpIap2->activeSelf());
  quit.Btn_close();
  central().buyNeverGiveUpThisLevel = false;  // the next level
  // The same popup is opened again, so it must work out its offers at each opening and not keep
  // those of the first.
  quit.Open(true);
  EXPECT_FALSE(quit.obj_neverGiveUpIap1->activeSelf());
  EXPECT_TRUE(quit.obj_neverGiveUpIap2->activeSelf());
  app().advance(0.6);
  EXPECT_NEAR(quit.obj_neverGiveUpIap2->transform().localScale().x, 0.9f, 1e-3);
}

TEST_F(LevelPopupsTest, RatingAboveThreeStarsOpensTheReviewAndAnyAnswerMarksThePlayerAsAsked) {
  auto* review = ctx().GetSubsystem<platform::Review>();
  ASSERT_NE(review, nullptr);
  struct Case {
    std::vector<int> picks;  // stars tapped, in order
    int launches;
  };
  // Three stars and four mark the border. The two-tap rows show that the last pick decides: 5 then
  // 2 opens no review, 1 then 5 opens one.
  for (const Case& c : {Case{{3}, 0}, Case{{4}, 1}, Case{{5, 2}, 0}, Case{{1, 5}, 1}}) {
    SCOPED_TRACE(c.picks.back());
    // The case before left this true, so without the reset the check further down would pass by
    // itself.
    data().isRate = false;
    // A new capture for each case, made before the popup, so it catches the popup's opening line
    // and holds no review line from an earlier case.
    LogCapture log;
    game::PopupRate& rating = game::BuildPopupRate(ctx(), *layer_);
    rating.gameObject().SetActive(true);
    EXPECT_TRUE(log.Has({"PopupRate"}));
    EXPECT_TRUE(rating.popupGO->activeSelf());
    EXPECT_FALSE(rating.rateBtn->activeSelf());
    for (int stars : c.picks) rating.RateStar(stars);
    EXPECT_TRUE(rating.rateBtn->activeSelf());
    int lit = 0;
    // Each comparison adds 0 or 1, so after 5 then 2 the sum must be 2: lowering the rating has to
    // put stars out again.
    for (const auto& star : rating.allStarImgs) lit += star->sprite == rating.onStar;
    EXPECT_EQ(lit, c.picks.back()) << "the last pick alone is lit";
    // The review service lives as long as the app and keeps counting across cases, so only the
    // difference belongs to this one.
    const int before = review->launches();
    rating.Rate();
    EXPECT_FALSE(rating.popupGO->activeSelf()) << "the panel hides at once";
    EXPECT_EQ(review->launches(), before) << "the review waits a frame";
    app().step(6);
    EXPECT_TRUE(data().isRate);
    EXPECT_EQ(review->launches() - before, c.launches);
    EXPECT_EQ(log.Has({"Open Real Rating"}), c.launches > 0);
    EXPECT_EQ(rating.playReviewInfor, nullptr) << "the ticket is let go once the flow ends";
  }
}

TEST_F(LevelPopupsTest, AReviewTheStoreRefusesIsOnlyLogged) {
  auto* review = ctx().GetSubsystem<platform::Review>();
  // The error has to be in place before Rate, whose review request runs in the frames stepped
  // afterwards.
  review->InjectError("NoReviewAvailable");
  game::PopupRate& rating = game::BuildPopupRate(ctx(), *layer_);
  rating.gameObject().SetActive(true);
  LogCapture log;
  rating.RateStar(5);
  rating.Rate();
  app().step(6);
  EXPECT_TRUE(log.Has({"Error rate request", "NoReviewAvailable"})) << log.Text();
  // The app is new and this is its only rating, so the total can be compared with 0 directly.
  EXPECT_EQ(review->launches(), 0);
  EXPECT_TRUE(data().isRate);
}

}  // namespace
}  // namespace nembrix::testing
