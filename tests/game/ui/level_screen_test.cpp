// The level screen on the real Game scene: the step budget, the countdown and
// its end, the win's interstitial road, the booster buttons and the
// booster-unlock tutorial.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/board/undo_manager.h"
#include "game/board/warning_no_move_control.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/level/remote_levels_time.h"
#include "game/store/ads_manager.h"
#include "game/store/iap_manager.h"
#include "game/store/offer_catalogue.h"
#include "game/store/qa_manager.h"
#include "game/store/user_proprety_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/level/block_input_ingame_control.h"
#include "game/ui/level/popup_booster_challenge.h"
#include "game/ui/level/popup_buy_booster.h"
#include "game/ui/level/popup_tutorial.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/popups/popup_interaction_ui.h"
#include "game/ui/popups/popup_lose.h"
#include "game/ui/popups/popup_win.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using game::SaveData;

// Each test boots its own TestApp into the real Game scene and then drives it by writing live game
// state, so no test inherits stock, gold or clock values from another. The accessors hand out
// references to the running singletons: a write through them is seen by the game on its next
// frame, and a dereference is valid only once SetUp has succeeded.
class LevelScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    TestAppOptions options;
    options.startGame = true;
    options.settings = {"ads.fill=1", "ads.latency=0.1"};
    // The options must be complete before the TestApp is built, because they are moved into its
    // constructor.
    options.adFrontMarketing = false;  // the ordinary ad flow
    app = std::make_unique<TestApp>(std::move(options));
    // A fatal failure here makes googletest skip the test body, so the bodies may use the screen,
    // the HUD and the current level without checking that they exist.
    ASSERT_TRUE(StepUntil(*app, game::CreateLevelManager::StepReady));
  }
  SaveData& data() { return *game::DataManager::LiveData(); }
  game::FormGame& screen() { return *game::UIManager::instance->formGame; }
  game::FormGame_2& hud() { return *game::UIManager::instance->formGame_2; }
  game::GameManager& central() { return *game::GameManager::instance; }
  // Makes a bare object that starts inactive, so a test can plug it in where the game opens a
  // popup and read activeSelf() to learn whether it was opened. The context creates it; the caller
  // gets only a reference.
  engine::GameObject& Popup(const char* name) {
    engine::GameObject& popup = app->ctx().CreateGameObject(name);
    popup.SetActive(false);
    return popup;
  }

  std::unique_ptr<TestApp> app;
};

struct BudgetCase {
  const char* name;
  // Counted from zero, as in the save data: 4 is the fifth level, which is why that case gets the
  // divisible-by-five time.
  std::int32_t level;
  std::int32_t bonus;  // 0: no remote row
  std::int32_t seconds;
};

class Budgets : public LevelScreen, public ::testing::WithParamInterface<BudgetCase> {};

// Both central times are set here so that the expected seconds don't hang on their defaults. The
// result is clamped to 60..300 after the bonus is added: for the fifth level 180 - 200 = -20
// becomes 60, and 180 + 200 = 380 becomes 300.
TEST_P(Budgets, StepOneTakesItsTimeFromTheCentralStepTimesAndTheRemoteBonus) {
  const BudgetCase& c = GetParam();
  central().time_2_steps = 170;
  central().time_2_steps_devisible_by_5 = 180;
  data().level = c.level;
  game::ListLevelsTimeRemoteModel rows;
  if (c.bonus != 0) {
    game::LevelsTimeRemoteModel row;
    // The row's range of levels is wide enough to hold both levels used by the cases, so only the
    // bonus differs between them.
    row.start = 1;
    row.end = 100;
    row.timeBonus = c.bonus;
    rows.levelsTimeRemotes.push_back(row);
  }
  // Assigned even when no row was added: the empty list replaces whatever rows were there, so the
  // cases with a zero bonus see the plain step time.
  game::RemoteLevelsTime::instance->levelsTimeRemoteModel = rows;
  EXPECT_EQ(screen().StepOneBudget(), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(Cases, Budgets,
                         ::testing::Values(BudgetCase{"FifthLevelTakesTheDivisibleByFiveTime", 4, 0, 180},
                                           BudgetCase{"SixthLevelTakesTheStepTime", 5, 0, 170},
                                           BudgetCase{"ALargeCutStopsAtSixty", 4, -200, 60},
                                           BudgetCase{"ALargeBonusStopsAtThreeHundred", 4, 200, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

// From 75 s, two seconds leave 73, shown as 01:13, and fourteen more leave 59, shown as 00:59,
// which also covers the minute rolling over to zero. Overwriting the text proves that the label is
// written on every tick and not only when the shown second changes.
TEST_F(LevelScreen, TheCountdownLabelShowsEachTicksSecondsWhateverWasWrittenOverIt) {
  screen().timePerLevel = 75;
  screen().SetupCountTime();
  app->advance(2);
  EXPECT_EQ(screen().timeCountText->text, "01:13");
  screen().timeCountText->text = "stale";
  app->step(1);
  EXPECT_EQ(screen().timeCountText->text, "01:13") << "the next tick, within the same second";
  app->advance(14);
  EXPECT_EQ(screen().timeCountText->text, "00:59");
  screen().timePerLevel = 75;
  screen().SetupCountTime();
  app->step(1);
  EXPECT_EQ(screen().timeCountText->text, "01:15") << "a restarted countdown";
}

TEST_F(LevelScreen, TheCountdownRunsOutIntoTheLosePopupWithTheAttemptAtStake) {
  engine::GameObject& lose = *screen().popupLose;
  game::PopupInteractionUI* recorder = lose.GetComponent<game::PopupInteractionUI>();
  ASSERT_NE(recorder, nullptr);
  screen().timePerLevel = 7;
  screen().SetupCountTime();
  app->advance(3);
  EXPECT_EQ(screen().currentDuration, 4);
  EXPECT_EQ(screen().timeCountText->text, "00:04");
  screen().PauseGame();
  // Longer than the 4 s left, so a clock that ignored the pause would have run out here.
  app->advance(5);
  EXPECT_EQ(screen().currentDuration, 4) << "a paused countdown stands still";
  screen().ResumeGame();
  // The 0.2 s beyond the remaining 4 leaves room for the frame on which the clock reaches zero and
  // opens the popup.
  app->advance(4.2);
  EXPECT_TRUE(lose.activeSelf());
  EXPECT_EQ(recorder->place, "lose_time");
  EXPECT_TRUE(data().reduceLifeCountMove);
  EXPECT_TRUE(screen().isBlockPlay);
}

// The 100 s run goes down to 39 s and so passes the forty-second mark without asking. The 180 s
// run is checked on both sides of the mark: 180 - 139 = 41 s is still too early, and 1.5 s later,
// at about 39.5 s, the request has been made.
TEST_F(LevelScreen, OnlyALongCountdownAsksForTheBackupAtFortySeconds) {
  screen().timePerLevel = 100;
  screen().SetupCountTime();
  app->advance(61);
  EXPECT_FALSE(screen().saveData) << "100 s or less never asks";
  screen().timePerLevel = 180;
  screen().SetupCountTime();
  app->advance(139);
  EXPECT_FALSE(screen().saveData);
  app->advance(1.5);
  EXPECT_TRUE(screen().saveData);
}

TEST_F(LevelScreen, StepTwoCountsOnFromWhatStepOneLeftAndTheSwoopIsNotCounted) {
  // The running budget and the level's total are set together, as they would otherwise disagree:
  // the countdown starts from the first, and the last check reads the second.
  screen().timePerLevel = screen().sumTime = 120;
  screen().SetupCountTime();
  app->advance(23);
  ASSERT_EQ(screen().currentDuration, 97);
  game::LevelManager::instance->Victory();
  app->advance(0.9);
  EXPECT_EQ(screen().currentDuration, 97) << "the clock stands while the camera moves";
  EXPECT_EQ(data().easyDuration, 23);
  EXPECT_EQ(data().easyRetry, 0);
  // Waits for both the resume and the finished build. The clock already runs between the two,
  // which is why the next checks allow 95 to 97 instead of exactly 97.
  ASSERT_TRUE(StepUntil(*app, [this] { return !screen().isPause && game::CreateLevelManager::StepReady(); }));
  EXPECT_LE(screen().currentDuration, 97);
  EXPECT_GE(screen().currentDuration, 95) << "only the build after the resume is counted";
  EXPECT_EQ(screen().sumTime, 120) << "step 2 keeps the level's budget";
}

TEST_F(LevelScreen, AStepOneWonAfterAReviveCountsTheRetry) {
  screen().timePerLevel = screen().sumTime = 60;
  screen().SetupCountTime();
  // Half a second past the 60 s budget, so the clock has really run out before the revive.
  app->advance(60.5);
  screen().ReviveTime();
  EXPECT_EQ(screen().timeRevive, 1);
  app->advance(10);
  game::LevelManager::instance->Victory();
  EXPECT_EQ(data().easyRetry, 1);
  // The budget of 60 plus the 60 s the revive grants, less the 50 still left after ten more
  // seconds. That makes 70 s played: 60 before the revive and 10 after it.
  EXPECT_EQ(data().easyDuration, 60 + 60 - 50);
}

// The times are taken from 14 s: after 3 s there are 11 left and the overlay is untouched, after 4
// s there are 10 left and the blink is under way. The alpha is compared with one half and not with
// an exact value, since the sample falls somewhere within a fade.
TEST_F(LevelScreen, TheOutOfTimeOverlayBlinksThroughTheLastTenSecondsAndEndsClear) {
  engine::UiImage& overlay = *screen().img_hetTime;
  screen().timePerLevel = 14;
  screen().SetupCountTime();
  app->advance(3);
  EXPECT_EQ(overlay.color.a, 0) << "still at rest with 11 s left";
  app->advance(1);
  EXPECT_GT(overlay.color.a, 0.5f) << "faded in half a second after 10 s left";
  app->advance(0.5);
  EXPECT_LT(overlay.color.a, 0.5f) << "and out again";
  // About 9.5 s are left, so without the pause the clock would run out during the next ten seconds
  // and the lose popup would come into play.
  screen().PauseGame();  // the blink runs on while the clock is held
  app->advance(10);
  EXPECT_EQ(overlay.color.a, 0);
}

// The stock of four would pay for an ordinary undo, so the popup can only come from the challenge
// flag. The stock must come out unchanged and the ordinary buy popup must stay shut.
TEST_F(LevelScreen, ADailyChallengeSendsEveryBoosterTapToItsOwnPopupEvenWithStock) {
  game::PopupBoosterChallenge& offer = *hud().popupBoosterChallenge;
  engine::GameObject& challengePopup = offer.gameObject();
  central().isChallenge = true;
  data().tl_undo = 4;
  hud().Btn_Undo(false);
  EXPECT_TRUE(challengePopup.activeSelf());
  EXPECT_TRUE(offer.objUndo->activeSelf()) << "the undo's own offer";
  EXPECT_FALSE(offer.objHammer->activeSelf());
  EXPECT_EQ(data().tl_undo, 4);
  EXPECT_FALSE(hud().popupBuyBooster->gameObject().activeSelf());
}

TEST_F(LevelScreen, ARunningCountdownLiftsABoardBlockWithinASecond) {
  screen().isBlockPlay = true;
  app->advance(1.2);
  EXPECT_FALSE(screen().isBlockPlay);
}

TEST_F(LevelScreen, AWinPastTheInterstitialLevelShowsTheAdAndThenTheWinPopup) {
  engine::GameObject& win = *screen().popupWin;
  auto& ads = *app->ctx().GetSubsystem<platform::Ads>();
  // Holds the countdown during the long wait below, which would otherwise end the level in a loss
  // before the win is tried.
  screen().PauseGame();
  app->advance(160);  // past the interstitial rule's start delay
  // The stored level equals the threshold, which already counts as reached. The next test uses 4
  // against the same 5 and gets no ad.
  central().level_show_inter = 5;
  data().level = 5;
  screen().OpenPopupWin();
  app->advance(2.2);
  ASSERT_TRUE(ads.showing().has_value());
  EXPECT_EQ(ads.showing()->placement, "inter_win");
  EXPECT_FALSE(win.activeSelf()) << "the win popup waits for the ad";
  // Checked before the tap because it is what makes the tap worth testing: the ad's close button
  // has to work while the game's own input is blocked.
  ASSERT_TRUE(game::UIManager::instance->IsInputBlocked());
  // The player closes the ad by its button, through the level screen's raised blocker.
  const auto close = app->ctx().GetSubsystem<engine::Ui>()->ScreenPointOf("AdPlaceholder/Cover/Close");
  ASSERT_TRUE(close.has_value());
  app->ctx().GetSubsystem<engine::Input>()->InjectTap(*close);
  app->step(4);
  EXPECT_FALSE(ads.showing().has_value());
  EXPECT_TRUE(win.activeSelf());
  EXPECT_FALSE(game::UIManager::instance->IsInputBlocked());
  EXPECT_TRUE(data().firstInter);
}

// The two checks at 1.9 s and 2.1 s bracket the two-second delay, so a popup that comes at once
// and one that comes too late both fail.
TEST_F(LevelScreen, AWinBeforeTheInterstitialLevelShowsTheWinPopupAfterTwoSeconds) {
  engine::GameObject& win = *screen().popupWin;
  central().level_show_inter = 5;
  data().level = 4;
  screen().OpenPopupWin();
  app->advance(1.9);
  EXPECT_FALSE(win.activeSelf());
  app->advance(0.2);
  EXPECT_TRUE(win.activeSelf());
  EXPECT_FALSE(app->ctx().GetSubsystem<platform::Ads>()->showing().has_value());
}

// The lowest screen row (pixels, y down) that a HUD piece reaches.
float BottomOf(const engine::RectTransform& rect) {
  const engine::ScreenRect box = rect.screenRect();
  return box.y + box.height;
}

TEST_F(LevelScreen, TheBoosterBarAndTheHintOverItStandAboveTheBannerOnlyWhileItShows) {
  auto& network = *app->ctx().GetSubsystem<platform::Ads>();
  // The banner arrives some time after the level is ready, because the ads have a latency.
  // Positions read before it shows would not include the lift.
  ASSERT_TRUE(StepUntil(*app, [&network] { return network.bannerVisible(platform::AdFormat::Banner); }));
  app->step(1);
  const auto screenBottom = static_cast<float>(app->ctx().GetSubsystem<engine::Ui>()->screenSize().height);
  engine::RectTransform& bar = *hud().boosterBar;
  engine::RectTransform& hint = *screen().descGO->GetComponent<engine::RectTransform>();
  const engine::RectTransform& undo = *hud().undoBtn.button->GetComponent<engine::RectTransform>();
  EXPECT_LE(BottomOf(undo), screenBottom - 50) << "the button clears the 50-pixel banner";
  // The lifted positions serve as the reference, so the test needs no knowledge of where the bar
  // and hint rest. Anchored y grows upwards while BottomOf counts rows downwards: a lifted bar has
  // a larger y and a smaller bottom row.
  const float shownBar = bar.anchoredPosition().y;
  const float shownHint = hint.anchoredPosition().y;

  game::AdsManager::Ins->HideBanner();
  app->step(1);
  EXPECT_FLOAT_EQ(bar.anchoredPosition().y, shownBar - 50) << "back down once the banner is gone";
  EXPECT_FLOAT_EQ(hint.anchoredPosition().y, shownHint - 50);

  platform::AdsDef tablet;
  tablet.bannerHeight = 90;
  network.SetDef(tablet);
  game::QAManager::instance->CheckShowBanner();
  app->step(1);
  // Measured from the resting place, which is the first position less 50. The new height replaces
  // the old lift and is not added to it, so the bar ends 40 above where it first stood.
  EXPECT_FLOAT_EQ(bar.anchoredPosition().y, shownBar - 50 + 90) << "a taller banner lifts the bar further";
  EXPECT_LE(BottomOf(undo), screenBottom - 90);
}

// A tap at the middle of a HUD piece, through the real input, and the frames that handle it.
void TapOn(TestApp& app, const engine::RectTransform& rect) {
  // The tap is only queued here and takes effect as frames run, hence the steps before the caller
  // may check anything. The middle is used so that small changes of size or place don't make the
  // tap miss.
  const engine::ScreenRect box = rect.screenRect();
  app.ctx().GetSubsystem<engine::Input>()->InjectTap({box.x + box.width / 2, box.y + box.height / 2});
  app.step(2);
}

TEST_F(LevelScreen, TheRemoveAdsButtonStandsOnTheBannerUnderTheBoostersAndSellsThePackOverAHeldLevel) {
  auto& network = *app->ctx().GetSubsystem<platform::Ads>();
  ASSERT_TRUE(StepUntil(*app, [&network] { return network.bannerVisible(platform::AdFormat::Banner); }));
  app->step(1);
  hud().SetUp();
  app->step(1);
  engine::GameObject& button = *hud().obj_buttonRemoveAds;
  ASSERT_TRUE(button.activeInHierarchy());
  const auto& rect = *button.GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 50) << "on the banner's top edge";
  const float screenBottom = static_cast<float>(app->ctx().GetSubsystem<engine::Ui>()->screenSize().height);
  EXPECT_FLOAT_EQ(BottomOf(rect), screenBottom - 50);
  // Rows grow downwards, so each booster's bottom edge must be at or above the top edge of the
  // remove-ads button. All four slots are checked, as a change of layout could push just one of
  // them into it.
  for (const game::BoosterSlot* slot : {&hud().undoBtn, &hud().addHole, &hud().zidudBtn, &hud().hammerBtn}) {
    const engine::ScreenRect booster = slot->button->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_LE(BottomOf(*slot->button->GetComponent<engine::RectTransform>()), rect.screenRect().y)
        << "covers no booster button: " << slot->button->gameObject().name() << " at " << booster.y;
  }

  app->advance(1.5);  // the countdown runs
  TapOn(*app, rect);
  engine::GameObject& pack = *hud().obj_packRemoveAds;
  ASSERT_TRUE(pack.activeSelf());
  EXPECT_TRUE(screen().isPause);
  // The close button is looked up by its path under the pack, so renaming or moving either object
  // breaks this step.
  TapOn(*app, *pack.transform().Find("Panel/Close")->gameObject().GetComponent<engine::RectTransform>());
  EXPECT_FALSE(pack.activeSelf());
  EXPECT_FALSE(screen().isPause) << "the level goes on once the pack is closed";

  // Opens the pack again so that the purchase happens over a held level. Nobody closes it this
  // time: the purchase itself has to hide the button, shut the pack and let the countdown go on.
  TapOn(*app, rect);
  game::IAPManager::Ins->ClickPurchase(game::product_ids::kRemoveAdsPack, {}, {}, false);
  ASSERT_TRUE(StepUntil(*app, [this] { return data().isNoAds; }));
  app->step(2);
  EXPECT_FALSE(button.activeSelf()) << "nothing left to remove";
  EXPECT_FALSE(pack.activeSelf());
  EXPECT_FALSE(screen().isPause);
}

// The expected button follows from the other fields: it shows when no-ads was not bought and
// either no campaign is active or the active one has banners or interstitials. With the campaign
// off its two flags are ignored, which the last case proves by leaving both false and still
// expecting the button.
struct RemoveAdsAudience {
  const char* name;
  bool noAdsBought;
  bool campaignActive;
  bool campaignBanner, campaignInter;
  bool shown;
};

class RemoveAdsButtonFor : public LevelScreen, public ::testing::WithParamInterface<RemoveAdsAudience> {};

TEST_P(RemoveAdsButtonFor, ShowsOnlyToAPlayerWhoStillSeesAds) {
  const RemoveAdsAudience& c = GetParam();
  data().isNoAds = c.noAdsBought;
  game::UserPropretyManager* audience = game::UserPropretyManager::instance.get();
  ASSERT_NE(audience, nullptr);
  audience->listCampaignData.active = c.campaignActive;
  audience->userCampainModel.banner = c.campaignBanner;
  audience->userCampainModel.inter = c.campaignInter;
  // Opened beforehand so that SetUp has something to close, otherwise a closed pack would prove
  // nothing.
  hud().obj_packRemoveAds->SetActive(true);
  hud().SetUp();
  EXPECT_EQ(hud().obj_buttonRemoveAds->activeSelf(), c.shown);
  // The pack has a narrower rule than the button: SetUp closes it only for an active campaign with
  // neither kind of ad. For a player who bought no-ads the button goes while the pack is left as
  // it was.
  const bool campaignShowsNone = c.campaignActive && !c.campaignBanner && !c.campaignInter;
  EXPECT_EQ(hud().obj_packRemoveAds->activeSelf(), !campaignShowsNone);
}

INSTANTIATE_TEST_SUITE_P(
    Audiences, RemoveAdsButtonFor,
    ::testing::Values(RemoveAdsAudience{"SeesAds", false, false, true, true, true},
                      RemoveAdsAudience{"BoughtNoAds", true, false, true, true, false},
                      RemoveAdsAudience{"CampaignWithoutBannersOrInterstitials", false, true, false, false, false},
                      RemoveAdsAudience{"CampaignWithInterstitialsOnly", false, true, false, true, true},
                      RemoveAdsAudience{"CampaignOff", false, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Member pointers pick the HUD method that takes the offer and the watcher's button that shows it,
// so one test body serves both offers and a new offer needs only another row.
struct AdOfferCase {
  const char* name;
  void (game::FormGame_2::*take)();
  engine::Ref<engine::Transform> game::WarningNoMoveControl::*button;
  bool unscrew;  // else the undo
};

class AdOffers : public LevelScreen, public ::testing::WithParamInterface<AdOfferCase> {};

TEST_P(AdOffers, OnlyAWatchedAdUsesItsBoosterAndSlidesItsButtonBack) {
  const AdOfferCase& c = GetParam();
  auto& network = *app->ctx().GetSubsystem<platform::Ads>();
  game::WarningNoMoveControl& watcher = *game::WarningNoMoveControl::instance;
  game::UndoManager& history = *game::UndoManager::Ins;
  // Gives the history an entry, so that a paid undo has something to count. The number is read
  // after this call and serves as the baseline for both rounds.
  history.SaveForUndo();
  const std::int32_t undos = history.CurrentNumberUndo();
  engine::Transform& button = *(watcher.*c.button);
  button.gameObject().SetActive(true);
  // Puts the button where an open offer leaves it, one slide to the left of its resting x, without
  // having to bring about a board with no moves.
  button.SetLocalPosition({watcher.startPosBtn[0] - game::WarningNoMoveControl::kSlide, button.localPosition().y, 0});
  // The unfinished ad has to come first: it must leave the offer standing, so that the same button
  // can then be paid for. In the other order the second round would start with the button already
  // hidden.
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched);
    (hud().*c.take)();
    ASSERT_TRUE(StepUntil(*app, [&network] { return network.showing().has_value(); }));
    app->step(2);
    network.Close(watched);
    // The slide's own length plus 0.2 s, so the button has both arrived and been switched off by
    // the time it is checked.
    app->advance(game::WarningNoMoveControl::kSlideSeconds + 0.2);
    EXPECT_EQ(hud().usingUnscrew, watched && c.unscrew);
    EXPECT_EQ(hud().usingReviveUnscrew, watched && c.unscrew) << "an offer's unscrew holds the booster taps";
    // The condition groups as (watched and not unscrew), so the count rises by one only in the
    // second round of the undo offer. The unscrew offer must leave it alone in both rounds.
    EXPECT_EQ(history.CurrentNumberUndo(), watched && !c.unscrew ? undos + 1 : undos) << "undos made";
    EXPECT_EQ(button.gameObject().activeSelf(), !watched) << "slid back once paid for";
  }
  EXPECT_FLOAT_EQ(button.localPosition().x, watcher.startPosBtn[0]);
}

INSTANTIATE_TEST_SUITE_P(
    NoMove, AdOffers,
    ::testing::Values(AdOfferCase{"Unscrew", &game::FormGame_2::Btn_UnscrewAds, &game::WarningNoMoveControl::buttonAdsUnscrew, true},
                      AdOfferCase{"Undo", &game::FormGame_2::Btn_adsOfferUndo, &game::WarningNoMoveControl::buttonAdsUndo, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The popup holds the countdown while it is open, and closing it without buying must release it
// again.
TEST_F(LevelScreen, UndoWithNoStockOpensTheBuyPopupAndTakesNothing) {
  data().tl_undo = 0;
  hud().Btn_Undo(false);
  ASSERT_TRUE(hud().popupBuyBooster->gameObject().activeSelf());
  EXPECT_EQ(hud().popupBuyBooster->index, game::FormGame_2::kUndo);
  EXPECT_TRUE(hud().popupBuyBooster->obj_undo->activeSelf());
  EXPECT_FALSE(hud().popupBuyBooster->btnAdsUndo->activeSelf()) << "undo is never sold for an ad";
  EXPECT_TRUE(screen().isPause);
  hud().popupBuyBooster->Btn_close();
  EXPECT_FALSE(screen().isPause);
}

TEST_F(LevelScreen, AnUndoThatCannotHappenKeepsTheStock) {
  data().tl_undo = 2;
  // A precondition: no move has been made on the fresh level. If an undo were possible, the
  // booster would rightly be spent and the check below would mean nothing.
  ASSERT_FALSE(game::UndoManager::Ins->CheckCanUndo());
  hud().Btn_Undo(false);
  EXPECT_EQ(data().tl_undo, 2);
}

TEST_F(LevelScreen, AnAddHoleWithoutAnAdHoleKeepsTheStock) {
  data().tl_punching = 2;
  // Emptied on the live level, so the booster finds no hole to open whichever level was loaded.
  game::LevelManager::instance->currentLevel->adsHoles.clear();
  hud().Btn_boosterPunching(false);
  EXPECT_EQ(data().tl_punching, 2);
}

// Three hammers cost 1400, so the exact price succeeds and leaves zero. One coin less must change
// neither gold nor stock: the popup stays open and the shop comes up.
TEST_F(LevelScreen, BuyingThreeHammersWithTheirExactPriceLeavesNoGold) {
  data().gold = 1400;
  data().tl_hammer = 0;
  hud().popupBuyBooster->Open(game::FormGame_2::kHammer);
  hud().popupBuyBooster->Btn_buyHammer();
  EXPECT_EQ(data().tl_hammer, 3);
  EXPECT_EQ(data().gold, 0);
  EXPECT_FALSE(hud().popupBuyBooster->gameObject().activeSelf());
  engine::GameObject& shop = Popup("Shop");
  // Replaces the HUD's shop with a plain object that is known to be closed, so its opening can
  // only come from the refused purchase.
  hud().obj_shop = &shop;
  data().gold = 1399;
  hud().popupBuyBooster->Open(game::FormGame_2::kHammer);
  hud().popupBuyBooster->Btn_buyHammer();
  EXPECT_EQ(data().tl_hammer, 3) << "too little gold buys nothing";
  EXPECT_TRUE(hud().popupBuyBooster->gameObject().activeSelf());
  EXPECT_TRUE(shop.activeSelf()) << "the shop opens over the popup";
}

TEST_F(LevelScreen, APassBoughtDuringALevelOpensThePassSideOfTheLevelsPassScreen) {
  data().boughtMasterPass = false;
  game::PopupMasterPass* pass = hud().popupMasterPass.get();
  ASSERT_NE(pass, nullptr);
  EXPECT_FALSE(pass->gameObject().activeSelf()) << "kept hidden: only the purchase touches it";
  game::IAPManager::Ins->ClickPurchase(game::IAPManager::kMasterPassId, {}, {}, false);
  // The purchase completes over later frames, so its result is awaited. The two steps after it
  // give the hidden pass screen time to take the new state.
  ASSERT_TRUE(StepUntil(*app, [this] { return data().boughtMasterPass; }));
  app->step(2);
  EXPECT_TRUE(pass->obj_btnActivated->activeSelf());
  EXPECT_FALSE(pass->obj_buttonActivate->activeSelf());
  EXPECT_FALSE(pass->passCells[1]->obj_lockVip->activeSelf());
}

// The stock tells the two kinds of hammer apart. A stored one goes 2 to 1 when taken and back to 2
// when put away, while one from an ad leaves the stock at 2 throughout. The waits of 1.1 s step
// past the second in which another tap is ignored.
TEST_F(LevelScreen, ASecondHammerTapWithinASecondIsIgnoredAndAStoredHammerPutAwayIsRefunded) {
  app->advance(1);
  data().tl_hammer = 2;
  hud().Btn_boosterHammer(false);
  EXPECT_TRUE(hud().usingHammer);
  EXPECT_EQ(data().tl_hammer, 1);
  hud().Btn_boosterHammer(false);
  EXPECT_TRUE(hud().usingHammer) << "ignored within a second";
  app->advance(1.1);
  hud().Btn_boosterHammer(false);
  EXPECT_FALSE(hud().usingHammer);
  EXPECT_EQ(data().tl_hammer, 2) << "a stored hammer goes back to the stock";

  app->advance(1.1);
  // The true marks the hammer as earned from an ad, which is what denies it the refund.
  hud().UseHammer(true);
  app->advance(1.1);
  hud().Btn_boosterHammer(false);
  EXPECT_FALSE(hud().usingHammer);
  EXPECT_EQ(data().tl_hammer, 2) << "a hammer from an ad returns nothing";
}

// Level 1 is the second level, counted from zero, and isNextLevel marks its second step. SetUp
// then opens the tutorial, raises the stock from 0 to 3 and moves the unlock index from 0 to 1.
// The claim releases two holds at different times: the clock at once, the board 0.2 s later.
TEST_F(LevelScreen, TheSecondLevelsStepTwoOpensTheUndoTutorialAndTheClaimFreesTheBoardLater) {
  data().level = 1;
  data().isNextLevel = true;
  data().hasTut = false;
  data().unlockBoosterIndex = 0;
  data().tl_undo = 0;
  hud().SetUp();
  app->step();
  game::PopupTutorial& tutorial = *hud().popupTutorial;
  ASSERT_TRUE(tutorial.gameObject().activeSelf());
  EXPECT_TRUE(tutorial.obj_undo->activeSelf());
  EXPECT_FALSE(tutorial.obj_hammer->activeSelf());
  EXPECT_EQ(data().tl_undo, 3);
  EXPECT_EQ(data().unlockBoosterIndex, 1);
  EXPECT_TRUE(screen().isPause);
  EXPECT_TRUE(screen().isBlockPlay);
  tutorial.Btn_claim(game::FormGame_2::kUndo);
  EXPECT_FALSE(screen().isPause) << "the countdown runs at once";
  EXPECT_TRUE(screen().isBlockPlay);
  app->advance(0.25);
  EXPECT_FALSE(screen().isBlockPlay) << "taps are taken 0.2 s later";
  // The button and its lock are read only after a further second, since they are not required to
  // change at the moment of the claim.
  app->advance(1);
  EXPECT_TRUE(hud().undoBtn.button->gameObject().activeSelf());
  EXPECT_FALSE(hud().undoBtn.lock->activeSelf());
}

TEST_F(LevelScreen, TheUnlockedBoostersIconBreathesUntilClaimedAndASparklePlaysOnItsButton) {
  data().level = 1;
  data().isNextLevel = true;
  data().hasTut = false;
  data().unlockBoosterIndex = 0;
  hud().SetUp();
  game::PopupTutorial& tutorial = *hud().popupTutorial;
  engine::Transform& icon = *tutorial.undo_trans;
  // The largest scale over 30 frames is kept, because the breathing icon may be back near its
  // resting size on whichever single frame is sampled.
  float widest = 1;
  for (int frame = 0; frame < 30; ++frame) {
    app->step();
    widest = std::max(widest, icon.localScale().x);
  }
  EXPECT_GT(widest, 1.03f) << "the icon breathes while the popup shows";
  ASSERT_TRUE(tutorial.skeletonGraphic);
  EXPECT_FALSE(tutorial.skeletonGraphic->gameObject().activeSelf());
  tutorial.Btn_claim(game::FormGame_2::kUndo);
  app->advance(1.2);
  engine::Button& undo = *hud().undoBtn.button;
  EXPECT_EQ(tutorial.skeletonGraphic->transform().parent(), &undo.transform()) << "the sparkle sits on the revealed button";
  EXPECT_TRUE(tutorial.skeletonGraphic->gameObject().activeInHierarchy());
  const engine::TrackEntry* played = tutorial.skeletonGraphic->player().state.GetCurrent(0);
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->animation, "animation");
  // A one-shot animation, so the sparkle plays once on the button and doesn't repeat.
  EXPECT_FALSE(played->loop);
}

struct LayoutCase {
  std::int32_t unlock;
  game::BoosterPositions expected;
};

// A plain TEST without the fixture: the layout functions are static and depend only on their
// argument, so no app has to be started.
TEST(BoosterLayout, ButtonsSitByHowManyBoostersAreUnlocked) {
  const LayoutCase cases[] = {
      {1, {0.f, 115.f, std::nullopt, std::nullopt}},
      {2, {-115.f, 115.f, 230.f, std::nullopt}},
      {3, {-230.f, 0.f, 230.f, 345.f}},
      {4, {}},
  };
  // An empty position is compared as such, so a booster that gains a place it should not have
  // fails just like a misplaced one. The row for four expects a default-built BoosterPositions, so
  // it ties that layout to the defaults and not to numbers written here.
  for (const LayoutCase& c : cases) {
    const game::BoosterPositions p = game::FormGame_2::LayoutByUnlock(c.unlock);
    EXPECT_EQ(p.undo, c.expected.undo) << c.unlock;
    EXPECT_EQ(p.addHole, c.expected.addHole) << c.unlock;
    EXPECT_EQ(p.unscrew, c.expected.unscrew) << c.unlock;
    EXPECT_EQ(p.hammer, c.expected.hammer) << c.unlock;
  }
  // With the add-hole button left out, the remaining three spread evenly around the middle at
  // steps of 250.
  const game::BoosterPositions noHole = game::FormGame_2::LayoutWithoutAddHole(4);
  EXPECT_EQ(noHole.undo, -250.f);
  EXPECT_EQ(noHole.unscrew, 0.f);
  EXPECT_EQ(noHole.hammer, 250.f);
  EXPECT_FALSE(noHole.addHole.has_value());
  EXPECT_EQ(game::FormGame_2::UnlockFloor(9), 4);
  EXPECT_EQ(game::FormGame_2::UnlockFloor(1), 0);
  EXPECT_EQ(game::FormGame_2::UnlockFloor(2), 1);
}

// The cover over the board while a level comes up: a tap before the countdown runs moves nothing, and the
// first tap once it runs reaches the board.
TEST_F(LevelScreen, ATapBeforeTheCountdownRunsIsSwallowedAndTheFirstTapOnceItRunsReachesTheBoard) {
  // The true includes inactive objects in the search. It is needed because the cover is switched
  // off on a running level, as the check below confirms.
  auto* cover = app->ctx().FindObjectOfType<game::BlockInputIngameControl>(true);
  ASSERT_NE(cover, nullptr);
  int boardTaps = 0;
  // The listener counts taps that got through the UI to the board. It refers to a local variable,
  // so no tap may be injected once the test body has ended.
  app->ctx().GetSubsystem<engine::EventSystem>()->worldTapped.Add([&boardTaps](const engine::WorldTap&) { ++boardTaps; });
  auto tapBoard = [this] {
    app->ctx().GetSubsystem<engine::Input>()->InjectTap({180, 320});
    app->step(2);
  };
  ASSERT_TRUE(screen().CountdownRuns());
  EXPECT_FALSE(cover->gameObject().activeSelf()) << "the running level is not covered";
  tapBoard();
  EXPECT_EQ(boardTaps, 1) << "the first tap on a running level reaches the board";

  // Recreates by hand the state of a level that is still coming up: no countdown and the cover
  // raised. The count must stay at 1 from the earlier tap, so a swallowed tap shows as no change.
  screen().StopCountdown();
  cover->gameObject().SetActive(true);
  tapBoard();
  EXPECT_EQ(boardTaps, 1) << "a tap before the countdown runs moves nothing";
  EXPECT_TRUE(cover->gameObject().activeSelf()) << "and leaves the cover up";

  // Starting the countdown is all it takes to lower the cover, within one frame; nothing here
  // switches it off directly.
  screen().SetupCountTime();
  app->step(1);
  EXPECT_FALSE(cover->gameObject().activeSelf());
  tapBoard();
  EXPECT_EQ(boardTaps, 2);
}

}  // namespace
}  // namespace nembrix::testing
