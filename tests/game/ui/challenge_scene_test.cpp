// The colour-sort Challenge scene, reached through the scene shell: a board
// played by script to a win, and an attempt left to its countdown's end with
// its one revive; each ends in its popup and back on Home.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/progression/challenge_board.h"
#include "game/ui/form_challenge.h"
#include "game/ui/popup_challenge_ss.h"
#include "engine/animation/animator.h"
#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::ChallengeHole;
using game::ChallengeLevel;
using game::ChallengeZidud;
using game::FormChallenge;

// The tests play the scene inside the launched game: Enter changes from Home to the Challenge
// scene and closes its tutorial, then a test injects taps at world positions or moves time on with
// step and advance. What happened is read from the screen, its level board, its popups and the
// saved data. SetUp fills the saved data and the time limit before the scene loads, so a test that
// needs more, such as a ticket, sets it before calling Enter. The last two tests call static
// functions and start no app.
constexpr std::int32_t kDayCell = 7;

class ChallengeScene : public HomeLaunch {
 protected:
  // The ordinary ad front: the revive is paid by a watched ad.
  ChallengeScene() { adFrontMarketing = false; }
  // The launch comes first and these values are laid over whatever it loaded; Enter runs later, so
  // the scene opens with them already in place.
  void SetUp() override {
    LaunchOnHome();
    // All 42 cells start undone, which keeps kDayCell in range and means a true found there later
    // was set by the test's own play.
    data().allDailyChallengeStatus.assign(42, false);
    data().currentDailyChallenge = kDayCell;
    data().isTutChallenge = false;
    // The tests' times are built on these 200 seconds: the clock opens at 03:20, reads 00:50 after
    // 150 seconds, and has run out after 201.
    game::GameConfig::instance->dailyChallengeTime = 200;
  }
  /// The Challenge scene through the shell, its first-time tutorial closed.
  FormChallenge& Enter() {
    game::UIManager::instance->ChangeScene(game::Scene::Challenge);
    EXPECT_TRUE(game::UIManager::instance->fade2->gameObject().activeSelf()) << "behind the load cover";
    // The manager is looked up afresh at each poll and checked for null, so the wait holds even
    // while the change of scene leaves none.
    EXPECT_TRUE(StepUntil(*app, [] { return game::UIManager::instance && game::UIManager::instance->formChallenge; }));
    app->step(2);
    FormChallenge& screen = *game::UIManager::instance->formChallenge;
    EXPECT_TRUE(screen.popupChallengeTut->gameObject().activeSelf()) << "the tutorial, once";
    EXPECT_TRUE(screen.isBlockPlay()) << "the countdown waits for the tutorial";
    screen.popupChallengeTut->Close();
    EXPECT_FALSE(screen.isBlockPlay());
    return screen;
  }
  // The tap goes through the input system at the item's world position, so layers and hit areas
  // count as they do for a finger. A failed ASSERT here leaves just this helper; the calling test
  // carries on.
  void Tap(const engine::Component& item) {
    const engine::Vec3 at = item.transform().position();
    ASSERT_TRUE(app->ctx().GetSubsystem<engine::Input>()->InjectTapWorld({at.x, at.y}));
    app->step(3);
  }
  // Gives the first hole without a screw, or null when every hole is taken.
  static ChallengeHole* FreeHole(const ChallengeLevel& board) {
    for (const auto& hole : board.allChallengeHoles)
      if (!hole->zidud) return hole.get();
    return nullptr;
  }
  // A screw that is in no hole counts as unmatched.
  static bool Matched(const ChallengeZidud& screw) {
    return screw.currentChallengeHole && screw.currentChallengeHole->holeTypeId == screw.zidudId;
  }
  /// Sorts the board by taps: the free hole takes a screw of its colour, or any screw out of place.
  void Solve(ChallengeLevel& board) {
    // The limit of 100 moves ends the loop on a board that makes no progress; the caller's check
    // of targetCount against target then fails.
    for (int move = 0; move < 100 && board.targetCount < board.target; ++move) {
      ChallengeHole* free = FreeHole(board);
      ASSERT_NE(free, nullptr);
      ChallengeZidud* pick = nullptr;
      // The first misplaced screw is taken as a fallback, and a later misplaced one of the free
      // hole's colour replaces it. With a free hole of type 2 and misplaced screws 3, 1, 2, the
      // pick goes to 3, passes over 1 and ends on 2. The fallback matters when no such screw is
      // left: moving it frees another hole to go on with.
      for (const auto& screw : board.allScrews)
        if (!Matched(*screw) && (!pick || screw->zidudId == free->holeTypeId)) pick = screw.get();
      // Null here would mean that every screw matches while targetCount is still below target, so
      // the board's count would disagree with its screws.
      ASSERT_NE(pick, nullptr);
      Tap(*pick);
      ASSERT_TRUE(pick->isOn) << "a tap lifts it";
      Tap(*free);
      // Both the drop and the lifted state must end before the next round, which reads the free
      // hole and the screws' places anew.
      ASSERT_TRUE(StepUntil(*app, [&board, pick] { return !board.dropping && !pick->isOn; }));
      app->step(2);
    }
  }
  platform::Ads& ads() { return *app->ctx().GetSubsystem<platform::Ads>(); }
  void WatchAd() {
    // The ad comes up some frames after it is asked for, so it is awaited before it is closed.
    ASSERT_TRUE(StepUntil(*app, [this] { return ads().showing().has_value(); }));
    app->step(2);
    ads().Close(true);
    app->step(3);
  }
};

TEST_F(ChallengeScene, APuzzlePlayedToItsEndWinsTheDayAndLeadsHome) {
  FormChallenge& screen = Enter();
  ChallengeLevel& board = *screen.level;
  // The single spare hole is what makes a move possible, and Solve relies on finding it each
  // round.
  ASSERT_EQ(board.allScrews.size() + 1, board.allChallengeHoles.size()) << "one screw fewer than holes";
  EXPECT_EQ(board.target, static_cast<std::int32_t>(board.allScrews.size()));
  EXPECT_EQ(screen.timeCountText->text, "03:20");

  // Lifting and putting back a screw changes nothing.
  ChallengeZidud& first = *board.allScrews.front();
  // The count is remembered, not taken as zero, because some screws may already start in a hole of
  // their colour.
  const std::int32_t matched = board.targetCount;
  Tap(first);
  EXPECT_TRUE(first.isOn);
  Tap(first);
  ASSERT_TRUE(StepUntil(*app, [&board] { return !board.dropping; }));
  EXPECT_FALSE(first.isOn);
  EXPECT_EQ(board.targetCount, matched);

  Solve(board);
  EXPECT_EQ(board.targetCount, board.target);
  EXPECT_TRUE(data().allDailyChallengeStatus[kDayCell]) << "the day chosen on the calendar is done";
  EXPECT_TRUE(screen.isBlockPlay());
  EXPECT_TRUE(game::ChallengeLevelManager::instance->winEffect->activeInHierarchy()) << "the win's burst";
  // An ad may come up between the win and its popup. The condition closes it at each poll, so it
  // cannot hold the popup back until the wait runs out.
  ASSERT_TRUE(StepUntil(*app, [this, &screen] {
    if (ads().showing()) ads().Close();
    return screen.popupChallengeWin->gameObject().activeSelf();
  }));
  // The player's skin cheers in the win popup, after its idle pass.
  app->advance(3);
  engine::SkeletonGraphic& figure = *screen.popupChallengeWin->zidudSkinAnim;
  ASSERT_NE(figure.player().state.GetCurrent(0), nullptr);
  EXPECT_EQ(figure.player().state.GetCurrent(0)->animation, "Win");
  EXPECT_EQ(app->ctx().GetSubsystem<platform::Analytics>()->EventsNamed("daily_challenge_complete").size(), 1u);
  screen.popupChallengeWin->Continue();
  ASSERT_TRUE(StepUntil(*app, [this] { return ActiveSceneOf(*app) == "Home"; }));
  EXPECT_TRUE(data().allDailyChallengeStatus[kDayCell]);
}

TEST_F(ChallengeScene, TheCountdownsEndLosesOnceRevivesForAnAdAndThenOffersOnlyTheReplay) {
  FormChallenge& screen = Enter();
  app->advance(150);
  EXPECT_EQ(screen.timeCountText->text, "00:50");
  // 150 + 51 = 201 seconds, one past the 200 allowed.
  app->advance(51);
  game::PopupChallengeLose& lose = *screen.popupChallengeLose;
  ASSERT_TRUE(lose.gameObject().activeSelf()) << "the countdown's end";
  EXPECT_TRUE(lose.reviveGO->activeSelf());
  EXPECT_FALSE(lose.rechalllengeGO->activeSelf());
  app->advance(1.1);
  EXPECT_TRUE(lose.rechalllengeGO->activeSelf()) << "the replay a second later";

  lose.ReviveTime();
  game::PopupChallengeBooster& revive = *screen.popupChallengeBooster;
  ASSERT_TRUE(revive.gameObject().activeSelf());
  // This asks for the ad, and WatchAd then waits for it; the revive is checked after the ad has
  // closed.
  revive.ReviveAds();
  WatchAd();
  EXPECT_TRUE(screen.isLoseOnce);
  EXPECT_FALSE(revive.gameObject().activeSelf());
  // A little over one second of the new 60 passes, hence 00:59 below.
  app->advance(1.2);
  EXPECT_FALSE(screen.isBlockPlay());
  EXPECT_EQ(screen.timeCountText->text, "00:59") << "a fresh minute runs";

  app->advance(60);
  ASSERT_TRUE(lose.gameObject().activeSelf()) << "the revive's minute ran out";
  EXPECT_FALSE(lose.reviveGO->activeSelf()) << "one revive an attempt";
  EXPECT_TRUE(lose.rechalllengeGO->activeSelf());
  EXPECT_FALSE(data().allDailyChallengeStatus[kDayCell]);

  lose.Close();
  screen.PauseBtn();
  ASSERT_TRUE(screen.popupChallengePause->gameObject().activeSelf());
  screen.popupChallengePause->Home();
  ASSERT_TRUE(StepUntil(*app, [this] { return ActiveSceneOf(*app) == "Home"; }));
}

TEST_F(ChallengeScene, ATicketRevivesOnceAndWithoutOneTheShopOpens) {
  // Set before Enter, so the scene opens with one ticket in hand.
  data().ticket = 1;
  FormChallenge& screen = Enter();
  app->advance(201);
  screen.popupChallengeLose->ReviveTime();
  screen.popupChallengeBooster->ReviveTicket();
  EXPECT_EQ(data().ticket, 0);
  EXPECT_TRUE(screen.isLoseOnce);
  app->advance(61);
  ASSERT_TRUE(screen.popupChallengeLose->gameObject().activeSelf());
  // The lose popup offers no second revive, so the revive popup is switched on directly to reach
  // the same call with no ticket left.
  screen.popupChallengeBooster->gameObject().SetActive(true);
  screen.popupChallengeBooster->ReviveTicket();
  EXPECT_TRUE(screen.popupShopTicket->activeSelf()) << "no ticket: the ticket shop";
}

TEST_F(ChallengeScene, TapsHitOnlyTheScrewAndHoleLayers) {
  FormChallenge& screen = Enter();
  ChallengeLevel& board = *screen.level;
  ChallengeZidud& screw = *board.allScrews.front();
  // A screw taken off the screws' layer is no longer hit: the tap finds the hole under it, and no screw is lifted.
  const int layer = screw.gameObject().layer();
  screw.gameObject().SetLayer(0);
  Tap(screw);
  EXPECT_FALSE(screw.isOn);
  screw.gameObject().SetLayer(layer);
  Tap(screw);
  ASSERT_TRUE(screw.isOn);
  // Between two holes nothing is hit: the lifted screw drops back.
  const engine::Vec3 a = board.allChallengeHoles[0]->transform().position();
  const engine::Vec3 b = board.allChallengeHoles[1]->transform().position();
  ASSERT_TRUE(app->ctx().GetSubsystem<engine::Input>()->InjectTapWorld({(a.x + b.x) / 2, (a.y + b.y) / 2}));
  app->step(3);
  ASSERT_TRUE(StepUntil(*app, [&board] { return !board.dropping; }));
  EXPECT_FALSE(screw.isOn);
}

TEST_F(ChallengeScene, ThePhotoButtonPausesShowsTheBoardsNameAndContinueResumes) {
  FormChallenge& screen = Enter();
  app->advance(10);
  const std::string before = screen.timeCountText->text;
  ASSERT_TRUE(game::ChallengeLevelManager::instance->btSS->activeInHierarchy());
  game::ChallengeLevelManager::instance->btSS->GetComponent<engine::Button>()->onClick.Invoke();
  app->step(2);
  game::PopupChallengeSS& photo = *screen.popSS;
  ASSERT_TRUE(photo.gameObject().activeSelf());
  EXPECT_TRUE(screen.isBlockPlay()) << "play waits while the picture shows";
  EXPECT_EQ(photo.txtLeveName->text, "Colour Rows");
  // This run draws nothing, so there is no picture to show, and the popup says so.
  EXPECT_FALSE(photo.imgSS->gameObject().activeSelf());
  EXPECT_TRUE(photo.noPicture->activeSelf());
  // Five seconds would change the text if the clock still ran, so equal text shows that it stands
  // still.
  app->advance(5);
  EXPECT_EQ(screen.timeCountText->text, before) << "the countdown waits too";
  photo.btContinue->onClick.Invoke();
  // The two advances straddle the half-second delay: still open at 0.3, closed by 0.6.
  app->advance(0.3);
  EXPECT_TRUE(photo.gameObject().activeSelf()) << "it closes half a second after the tap";
  app->advance(0.3);
  EXPECT_FALSE(photo.gameObject().activeSelf());
  EXPECT_FALSE(screen.isBlockPlay());
  app->advance(2);
  EXPECT_NE(screen.timeCountText->text, before);
}

// The limit is tested from both sides: two characters are replaced, three are kept.
TEST(ChallengePhoto, ABoardNameShorterThanThreeCharactersReadsUnknow) {
  EXPECT_EQ(game::PopupChallengeSS::LevelName("Ab"), "Unknow");
  EXPECT_EQ(game::PopupChallengeSS::LevelName(""), "Unknow");
  EXPECT_EQ(game::PopupChallengeSS::LevelName("Abc"), "Abc");
}

TEST(ChallengeClock, TheCountdownReadsMinutesAndSeconds) {
  // 200 = 3 × 60 + 20, and both parts are padded to two digits.
  EXPECT_EQ(FormChallenge::ConvertTimeToString(200), "03:20");
  EXPECT_EQ(FormChallenge::ConvertTimeToString(9), "00:09");
  EXPECT_EQ(FormChallenge::ConvertTimeToString(60), "01:00");
}

}  // namespace
}  // namespace nembrix::testing
