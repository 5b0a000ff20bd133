// The end of a level on the real Game scene: the lose popup's revives, its
// staged quit and its retry, the bomb popup, and the win popup's payouts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/events/balloon_rise_manager.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/events/event_space_mission_manager.h"
#include "game/level/create_level_manager.h"
#include "game/progression/master_pass_manager.h"
#include "game/store/ads_inter_manager.h"
#include "game/store/iap_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/popups/lose_boom_controller.h"
#include "game/ui/popups/popup_lose.h"
#include "game/ui/popups/popup_win.h"
#include "game/ui/popups/win_bonus_bands.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "platform/store/store.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

using nembrix::testing::TestApp;
using nembrix::testing::TestAppOptions;

// Takes an owned copy of the name, so the waits below can compare it with a plain literal whatever
// the scene manager does with its own storage.
std::string ActiveScene(TestApp& t) {
  engine::SceneManager& scenes = t.ctx().scenes();
  return std::string(scenes.NameOf(scenes.activeScene()));
}

// The first launch, on the board of the first level, with the ads loaded.
class LevelEnd : public ::testing::Test {
 protected:
  // The waits come before the settings because the singletons written below are taken from the
  // running game. A failed ASSERT here makes gtest skip the test body, so the tests can rely on
  // the Game scene being active, the level ready and both ad formats loaded.
  void SetUp() override {
    TestAppOptions options;
    options.startGame = true;
    options.adFrontMarketing = false;  // the ordinary ad flow
    app = std::make_unique<TestApp>(std::move(options));
    ASSERT_TRUE(StepUntil(*app, [this] { return ActiveScene(*app) == "Game" && CreateLevelManager::StepReady(); }));
    ASSERT_TRUE(StepUntil(*app, [this] {
      return ads().IsReady(platform::AdFormat::Rewarded) && ads().IsReady(platform::AdFormat::Interstitial);
    }));
    // Interstitials after a loss from the launch's first second on.
    AdsInterManager::instance->interConfigModel.startTime = 0;
    AdsInterManager::instance->interConfigModel.timeLose = 0;
    // Enough for every revive in a price row: the dearest row adds up to 900 + 900 + 1900 + 2900 =
    // 6600. A test about being short of gold has to lower it itself.
    data().gold = 100000;
  }

  // These accessors look the object up again at each call and keep nothing. A test that goes Home
  // and comes back to Game therefore reaches the popups of the present scene; a reference stored
  // before the change could be stale.
  SaveData& data() { return *DataManager::LiveData(); }
  GameManager& game() { return *GameManager::instance; }
  FormGame& screen() { return *UIManager::instance->formGame; }
  PopupLose& lose() { return *screen().popupLose->GetComponent<PopupLose>(); }
  PopupWin& win() { return *screen().popupWin->GetComponent<PopupWin>(); }
  platform::Ads& ads() { return *app->ctx().GetSubsystem<platform::Ads>(); }
  // Counts the events recorded under exactly this name. Each test has its own fixture and its own
  // TestApp, so a count of 1 means once in the whole test.
  std::size_t Sent(const char* event) {
    return app->ctx().GetSubsystem<platform::Analytics>()->EventsNamed(event).size();
  }

  // The lose popup of a time-out, once its opening has run.
  void OpenLose() {
    // A time-out and a bomb use two separate popups. This opens the one that lose() returns;
    // OpenPopupLoseBoom opens the other.
    screen().OpenPopupLose();
    app->step(3);
  }
  // A rewarded ad requested: it shows, and the player watches it to the end.
  void WatchAd() {
    // The ad appears some steps after the request, so its showing is awaited before it is closed.
    // The true passed to Close is what earns the reward; the test of an unwatched bonus passes
    // false. A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(StepUntil(*app, [this] { return ads().showing().has_value(); }));
    app->step(2);
    ads().Close(true);
    app->step(2);
  }
  // The win popup, opened on the advanced level.
  void OpenWin(std::int32_t level) {
    // The level has to be in place before the popup is activated, because opening is what works
    // out the buttons, the progress text and the scaled wood. Anything else the opening reads,
    // such as the wood or the challenge flag, must also be set before this call. To open the popup
    // a second time in the same scene, deactivate it first.
    data().level = level;
    win().gameObject().SetActive(true);
    app->step();
  }

  std::unique_ptr<TestApp> app;
};

// The prices are in the order the revives are bought, and their number is also how many revives
// the player gets before only retry is left.
struct PriceCase {
  const char* who;
  std::int32_t level;
  bool buyer;
  std::vector<std::int32_t> prices;
};

// gtest finds this by argument-dependent lookup and prints the row's name on a failure; without it
// the struct would be shown as raw bytes.
void PrintTo(const PriceCase& c, std::ostream* out) { *out << c.who; }

class RevivePrices : public LevelEnd, public ::testing::WithParamInterface<PriceCase> {};

// Each pass buys one revive, which closes the popup, so the next OpenLose is a fresh opening with
// the next price. For "ad_player" the passes cost 900, 900, 1900 and 2900, timeRevive ends at 4,
// and the fifth opening has no revive to sell.
TEST_P(RevivePrices, EachReviveCostsItsPriceAndThenOnlyRetryIsLeft) {
  const PriceCase& c = GetParam();
  data().level = c.level;
  data().isIAP = c.buyer;
  for (std::int32_t price : c.prices) {
    OpenLose();
    ASSERT_TRUE(lose().obj_btn_revive->activeSelf());
    EXPECT_EQ(lose().txt_goldRevive->text, std::to_string(price));
    const std::int32_t gold = data().gold;
    lose().Btn_revive();
    EXPECT_EQ(gold - data().gold, price);
    EXPECT_FALSE(lose().gameObject().activeSelf()) << "a revive goes on with the level";
  }
  EXPECT_EQ(screen().timeRevive, static_cast<std::int32_t>(c.prices.size())) << "whatever the test switch says";
  OpenLose();
  EXPECT_FALSE(lose().obj_btn_revive->activeSelf());
  EXPECT_TRUE(lose().obj_retry->activeSelf());
  EXPECT_TRUE(lose().obj_youLose->activeSelf());
}

// The ad player's row is one revive longer because being offered the ad revive raises the cap by
// one, even when gold is paid instead. A buyer at the same level 200, or a player at level 20,
// gets no ad offer and so has one 900 fewer.
INSTANTIATE_TEST_SUITE_P(Players, RevivePrices,
                         ::testing::Values(PriceCase{"ad_player", 200, false, {900, 900, 1900, 2900}},
                                           PriceCase{"buyer", 200, true, {900, 1900, 2900}},
                                           PriceCase{"below_the_ad_level", 20, false, {900, 1900, 2900}}));

// No step runs between the two presses, so the first call itself must shut out the second; a guard
// set a frame later would charge 1800 and count two fails.
TEST_F(LevelEnd, RevivePressedTwiceRevivesAndPaysOnce) {
  OpenLose();
  const std::int32_t gold = data().gold;
  lose().Btn_revive();
  lose().Btn_revive();
  EXPECT_EQ(gold - data().gold, 900);
  EXPECT_EQ(game().countFailInOneLevel, 1);
}

TEST_F(LevelEnd, ARevivePressedOnScreenIsRecordedWithThePlaceThePopupOpenedFrom) {
  OpenLose();
  // The tap goes through input and hit testing, unlike the direct calls in the other tests, so
  // this path must follow the popup's hierarchy. A renamed or moved object leaves the point empty,
  // and the ASSERT stops the test before it is used.
  const auto revive = app->ctx().GetSubsystem<engine::Ui>()->ScreenPointOf(
      "LevelEndPopups/PopupLose/Frame/Panel/Content/Ingame/Revive/Gold");
  ASSERT_TRUE(revive);
  const std::int32_t gold = data().gold;
  app->ctx().GetSubsystem<engine::Input>()->InjectTap(*revive);
  app->step(2);
  EXPECT_EQ(gold - data().gold, 900);
  const auto sent = app->ctx().GetSubsystem<platform::Analytics>()->EventsNamed("popup_interaction");
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::string> texts;
  // Parameter values can be of several types, so only the strings are gathered. Searching them for
  // the place and the button name keeps the test free of the parameters' names and order.
  for (const auto& parameter : sent[0].parameters)
    if (const auto* text = std::get_if<std::string>(&parameter.value)) texts.push_back(*text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "lose_time"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Gold"), texts.end());
}

TEST_F(LevelEnd, TheAdReviveIsOfferedOnTheFirstFailAndRevivesForFree) {
  // The first level is too low for the ad offer; 200 is high enough, as in the price table.
  data().level = 200;
  OpenLose();
  ASSERT_TRUE(lose().obj_buttonReviveAds->activeSelf());
  const std::int32_t gold = data().gold;
  // Both presses come before the ad shows. They must lead to a single revive, which the counts of
  // 1 below confirm. That revive also raises the fail count, and this is what withdraws the ad
  // offer at the next opening.
  lose().Btn_reviveAds();
  lose().Btn_reviveAds();
  WatchAd();
  EXPECT_EQ(data().gold, gold);
  EXPECT_EQ(screen().timeRevive, 1);
  EXPECT_EQ(game().countFailInOneLevel, 1);
  EXPECT_FALSE(lose().gameObject().activeSelf());
  OpenLose();
  EXPECT_FALSE(lose().obj_buttonReviveAds->activeSelf()) << "only on the first fail of the level";
}

TEST_F(LevelEnd, QuitShowsStreakWoodAndLifeWarningsThenTheFourthPressQuitsOnceAfterTheInterstitial) {
  // Each value puts one thing at stake and so earns one warning: a streak of 3, 4 wood, and a
  // life, since tl_live at 0 means no unlimited lives. With all three set, it takes a fourth press
  // to leave.
  data().level = 20;
  data().winStreak = 3;
  data().tl_live = 0;
  MasterPassManager::ins->woodClaimForPass = 4;
  OpenLose();
  const std::int32_t lives = data().life;
  // The array order is the order in which the warnings must appear. Each press brings in one
  // panel, and 0.6 seconds is enough for it to slide to x = 0, its resting place.
  const engine::Ref<engine::Transform> panels[] = {lose().winStreakTrans, lose().matGoTrans, lose().traiTim};
  for (const auto& panel : panels) {
    lose().Btn_backHome();
    app->advance(0.6);
    EXPECT_FLOAT_EQ(panel->localPosition().x, 0) << panel->gameObject().name();
  }
  // The pictures are indexed from zero, so a streak of 3 uses entry 2.
  EXPECT_TRUE(lose().winStreaks[2]->activeSelf()) << "the picture of a streak of 3";
  EXPECT_FALSE(lose().obj_btn_revive->activeSelf()) << "after the last warning only retry is left";
  EXPECT_TRUE(lose().obj_retry->activeSelf());
  EXPECT_EQ(data().life, lives);

  // A repeated quit and a retry follow the deciding press before any step. One attempt may end
  // only once, so both must be ignored; otherwise more than one life or level_fail event would be
  // counted below.
  lose().Btn_backHome();
  lose().Btn_backHome();
  lose().Rechallenge();
  ASSERT_TRUE(StepUntil(*app, [this] { return ads().showing().has_value(); })) << "the interstitial comes first";
  EXPECT_EQ(data().life, lives) << "the life waits for the interstitial";
  ads().Close();
  // Closing the interstitial lets the quit go on: these steps take the life, reset the streak,
  // send the failure and drop the level's wood before the change to Home.
  app->step(2);
  EXPECT_EQ(data().life, lives - 1);
  EXPECT_EQ(data().winStreak, 0);
  EXPECT_EQ(Sent("level_fail"), 1u);
  EXPECT_EQ(MasterPassManager::ins->woodClaimForPass, 0);
  ASSERT_TRUE(StepUntil(*app, [this] { return ActiveScene(*app) == "Home"; }));
}

TEST_F(LevelEnd, RetryPressedTwiceTakesOneLifeAndSendsOneFailure) {
  // At level 2 no interstitial stands between the press and its effect, so one step after the
  // retry is enough to see the life taken. At level 20 the same check would have to wait for an ad
  // to close.
  data().level = 2;
  OpenLose();
  lose().Btn_backHome();  // the life warning: retry is all that is left
  const std::int32_t lives = data().life;
  lose().Rechallenge();
  lose().Rechallenge();
  app->step();
  EXPECT_EQ(data().life, lives - 1);
  EXPECT_EQ(Sent("level_fail"), 1u);
  EXPECT_EQ(data().countReplayThisLevel, 1);
}

TEST_F(LevelEnd, ABombReviveClearsTheDiraDerorLossItsOpeningSet) {
  // With a run in progress, merely opening the bomb popup records its loss: the flag is set and
  // the timer starts at 1800. The revive has to undo both, or a player who carried on would still
  // be out of the run.
  data().startSessionLava = true;
  engine::GameObject& bomb = app->ctx().CreateGameObject("Bomb");
  screen().OpenPopupLoseBoom(bomb, BoomType::Timer, false);
  app->step(3);
  PopupLose& popup = *screen().popupLoseBoom->GetComponent<PopupLose>();
  EXPECT_TRUE(data().loseLavaQuestToday);
  EXPECT_EQ(data().timeLoseLava, 1800);
  EXPECT_FALSE(popup.obj_btn_revive->activeSelf()) << "the bomb's own continue stands in for it";
  const std::int32_t gold = data().gold;
  popup.Btn_revive_Boom();
  EXPECT_EQ(gold - data().gold, 900);
  EXPECT_FALSE(data().loseLavaQuestToday);
  EXPECT_EQ(data().timeLoseLava, 0);
  EXPECT_FALSE(screen().isBlockPlay);
}

TEST_F(LevelEnd, TheBombPopupTellsWhatContinuingGrants) {
  engine::GameObject& bomb = app->ctx().CreateGameObject("Bomb");
  auto& view = *screen().popupLoseBoom->GetComponent<LoseBoomController>();
  const struct {
    BoomType type;
    const char* label;
  } cases[] = {{BoomType::Timer, "Continue +30s"}, {BoomType::Move, "Continue +5 Move"}};
  // The popup is not closed between the cases and no step runs before the label is read. Every
  // opening must therefore write the label at once, even when the popup is already showing for the
  // other bomb type.
  for (const auto& c : cases) {
    screen().OpenPopupLoseBoom(bomb, c.type, false);
    EXPECT_EQ(view.txtprice->text, c.label);
  }
}

TEST_F(LevelEnd, ABoughtReviveGoesOnOnceTheSuccessCloses) {
  OpenLose();
  const std::int32_t gold = data().gold;
  // The second press comes while the first purchase is still under way and must not start another;
  // the store's list of purchases shows that only one was made.
  lose().Btn_purchaseLose(IAPManager::kStarterId);
  lose().Btn_purchaseLose(IAPManager::kStarterId);
  app->step(3);
  EXPECT_EQ(app->ctx().GetSubsystem<platform::Store>()->purchases().size(), 1u);
  EXPECT_EQ(data().gold, gold + 1000);
  EXPECT_TRUE(data().isStarterPack);
  EXPECT_FALSE(lose().gameObject().activeSelf());
  // A bought revive counts toward timeRevive just as a gold or ad revive does, so it uses up one
  // of the level's revives.
  EXPECT_EQ(screen().timeRevive, 1);
  engine::GameObject* success = game().popupPurchaseSuccess.get();
  ASSERT_TRUE(success && success->activeSelf()) << "the purchase shows its result on the level screen";
  EXPECT_TRUE(screen().isPause) << "the clock waits for the player to close the success";
  const auto ok = app->ctx().GetSubsystem<engine::Ui>()->ScreenPointOf("PurchaseResultPopups/PopupPurchaseSuccess/Panel/Content/Ok");
  ASSERT_TRUE(ok);
  app->ctx().GetSubsystem<engine::Input>()->InjectTap(*ok);
  app->step(2);
  EXPECT_FALSE(success->activeSelf());
  EXPECT_FALSE(screen().isPause) << "the revive goes on";
}

TEST_F(LevelEnd, APurchaseThatDoesNotGoThroughShowsTheFailureAndRevivesNothing) {
  OpenLose();
  const std::int32_t gold = data().gold;
  // The outcome has to be set before the purchase is requested, as it decides how that request
  // ends.
  app->ctx().GetSubsystem<platform::Store>()->SetPurchaseOutcome(platform::PurchaseOutcome::Cancelled);
  lose().Btn_purchaseLose(IAPManager::kStarterId);
  app->step(3);
  engine::GameObject* fail = game().popupPurchaseFail.get();
  ASSERT_TRUE(fail && fail->activeSelf());
  EXPECT_FALSE(game().popupPurchaseSuccess->activeSelf());
  EXPECT_EQ(data().gold, gold);
  EXPECT_EQ(screen().timeRevive, 0);
  EXPECT_TRUE(lose().gameObject().activeSelf()) << "the lose popup waits under the failure";
}

TEST_F(LevelEnd, TheDailyChallengeLossOnlyLeadsHomeAndTakesNoLife) {
  // Set before the opening, which chooses between the challenge view and the ordinary one.
  game().isChallenge = true;
  OpenLose();
  EXPECT_TRUE(lose().obj_loseChallenge->activeSelf());
  EXPECT_FALSE(lose().obj_loseIngame->activeSelf());
  const std::int32_t lives = data().life;
  // Both ways home are pressed in a row, and the single event at the end shows that the second
  // does not report the loss again.
  lose().Btn_backHome();
  lose().Btn_backHomeChallenge();
  ASSERT_TRUE(StepUntil(*app, [this] { return ActiveScene(*app) == "Home"; }));
  EXPECT_EQ(data().life, lives);
  EXPECT_EQ(Sent("daily_challenge_fail"), 1u);
}

// One case for each way the lose popup's opening, revive, quit and retry can go that the cases above do not
// already take: what the player sees and where the attempt goes.
class LoseBranches : public LevelEnd, public ::testing::WithParamInterface<std::pair<const char*, void (*)(LoseBranches&)>> {
 public:
  using LevelEnd::ads;
  using LevelEnd::app;
  using LevelEnd::data;
  using LevelEnd::game;
  using LevelEnd::lose;
  using LevelEnd::OpenLose;
  using LevelEnd::screen;
  FormGame_2& hud() { return *UIManager::instance->formGame_2; }
  // The bomb popup carries a PopupLose component of its own. Cases about it must use the returned
  // reference, because lose() still reads the time-out popup.
  PopupLose& OpenBomb() {
    engine::GameObject& bomb = app->ctx().CreateGameObject("Bomb");
    screen().OpenPopupLoseBoom(bomb, BoomType::Timer, false);
    app->step(3);
    return *screen().popupLoseBoom->GetComponent<PopupLose>();
  }
  // A missing object counts as not shown, so an EXPECT_FALSE on this also passes for a reference
  // that was never filled. Only the object's own flag is read, not that of its parents.
  bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  // The events whose progress a loss costs: Dozur Evezori with 3 points, Balloon Rise with 2.
  void EventsAtStake() {
    // Call this before opening the popup. The player's entry becomes the only one in the list, and
    // its 3 points are the number looked for in the warning text. Balloon Rise is in progress with
    // 40 points, under its maximum of 100.
    game().realtimeGetInternet = 1;
    SpaceMissionPlayerData me;
    me.playerType = PlayerType::Player;
    me.rankPoint = 3;
    EventSpaceMissionManager& ladder = *EventSpaceMissionManager::instance;
    ladder.spaceMissionSeasonData.listPlayerdata = {me};
    ladder.spaceMissionSeasonData.eventStatus = EventStatus::InProgress;
    BalloonRiseSaveModel jetpack;
    jetpack.eventStatus = EventStatus::InProgress;
    jetpack.curPoint = 40;
    jetpack.rankPoint = 2;
    BalloonRiseManager::instance->balloonRiseSaveModel = jetpack;
    BalloonRiseManager::instance->maxEventPoint = 100;
  }
  // Gives back whether Home was reached in time, so the caller must assert on it; a timeout fails
  // nothing by itself.
  bool Home() { return StepUntil(*app, [this] { return ActiveScene(*app) == "Home"; }); }
};

void PrintTo(const std::pair<const char*, void (*)(LoseBranches&)>& c, std::ostream* out) { *out << c.first; }

// The case receives the fixture itself. The cases are lambdas outside the class, which is why the
// protected members they use are made public again by the using lines. An ASSERT that fails in a
// case ends the test, as nothing follows the call.
TEST_P(LoseBranches, GoesAsThePlayerExpects) { GetParam().second(*this); }

const std::pair<const char*, void (*)(LoseBranches&)> kLoseBranches[] = {
    {"ad_revive_switched_off_remotely",
     [](LoseBranches& t) {
       // At level 200 the ad revive would be offered, so its absence here comes from the remote
       // switch alone. Without the offer the cap also loses its extra revive.
       t.data().level = 200;
       t.game().loseAdsRemote.isOn = false;
       t.OpenLose();
       EXPECT_FALSE(t.Shown(t.lose().obj_buttonReviveAds));
       EXPECT_EQ(t.lose().ReviveCap(), PopupLose::kReviveCap);
     }},
    {"no_ad_revive_for_a_buyer",
     [](LoseBranches& t) {
       t.data().level = 200;
       t.data().isIAPUser = true;
       t.OpenLose();
       EXPECT_FALSE(t.Shown(t.lose().obj_buttonReviveAds));
       EXPECT_FALSE(t.lose().hasAdsRevive);
     }},
    {"without_the_buyer_rule_a_buyer_gets_the_ad_revive",
     [](LoseBranches& t) {
       t.data().level = 200;
       t.data().isIAP = true;
       // A buyer normally has no ad revive. Turning this rule off brings back both the offer and
       // the one revive it adds to the cap.
       t.game().loseAdsRemote.useIapVariable = false;
       t.OpenLose();
       EXPECT_TRUE(t.Shown(t.lose().obj_buttonReviveAds));
       EXPECT_EQ(t.lose().ReviveCap(), PopupLose::kReviveCap + 1);
     }},
    {"a_later_fail_offers_time_and_an_unscrew",
     [](LoseBranches& t) {
       // Sets the fail count directly instead of reviving first. The opening reads it to choose
       // the offer: time alone on the first fail, time and an unscrew on later ones.
       t.game().countFailInOneLevel = 1;
       t.OpenLose();
       EXPECT_TRUE(t.Shown(t.lose().obj_time_unscrew));
       EXPECT_FALSE(t.Shown(t.lose().obj_onlyTime));
       EXPECT_FALSE(t.Shown(t.lose().obj_youLose));
     }},
    {"short_of_gold_the_revive_opens_the_shop",
     [](LoseBranches& t) {
       // Below the first price of 900, so the revive cannot be paid for.
       t.data().gold = 100;
       t.OpenLose();
       t.lose().Btn_revive();
       EXPECT_TRUE(t.Shown(t.hud().obj_shop));
       EXPECT_EQ(t.data().gold, 100);
       EXPECT_EQ(t.screen().timeRevive, 0);
       EXPECT_TRUE(t.lose().gameObject().activeSelf()) << "the popup waits under the shop";
     }},
    {"a_later_gold_revive_hands_a_free_unscrew",
     [](LoseBranches& t) {
       t.game().countFailInOneLevel = 1;
       t.OpenLose();
       t.lose().Btn_revive();
       EXPECT_TRUE(t.hud().usingReviveUnscrew);
       EXPECT_EQ(t.game().countFailInOneLevel, 2);
     }},
    {"the_life_mark_shows_only_without_unlimited_lives",
     [](LoseBranches& t) {
       for (const std::int32_t unlimited : {0, 600}) {
         SCOPED_TRACE(unlimited);
         // What the popup shows is decided as it opens, so it is closed before the value changes.
         // On the first pass it is already closed and this does nothing.
         t.lose().gameObject().SetActive(false);
         t.data().tl_live = unlimited;
         t.OpenLose();
         EXPECT_EQ(t.Shown(t.lose().obj_heart), unlimited == 0);
       }
     }},
    {"the_starter_banner_until_it_is_bought_then_the_other",
     [](LoseBranches& t) {
       for (const bool bought : {false, true}) {
         SCOPED_TRACE(bought);
         t.lose().gameObject().SetActive(false);
         t.data().isStarterPack = bought;
         t.OpenLose();
         EXPECT_EQ(t.Shown(t.lose().obj_starter), !bought);
         EXPECT_EQ(t.Shown(t.lose().obj_trainee), bought);
       }
     }},
    {"the_bomb_popups_retry_grows_in_late",
     [](LoseBranches& t) {
       PopupLose& popup = t.OpenBomb();
       ASSERT_TRUE(t.Shown(popup.obj_retry));
       // The button is active from the start but scaled to nothing. It must still be at 0 after
       // 1.4 seconds and full size a second later, so its delay and growth have to fit between
       // those two checks.
       EXPECT_FLOAT_EQ(popup.obj_retry->transform().localScale().x, 0);
       t.app->advance(1.4);
       EXPECT_FLOAT_EQ(popup.obj_retry->transform().localScale().x, 0) << "still waiting";
       t.app->advance(1);
       EXPECT_FLOAT_EQ(popup.obj_retry->transform().localScale().x, 1);
     }},
    {"a_quit_from_the_bomb_popup_warns_of_nothing",
     [](LoseBranches& t) {
       // Level, streak and lives are at stake just as in the test of the staged quit, yet here the
       // first press goes straight to the interstitial and then costs one life.
       t.data().level = 20;
       t.data().winStreak = 3;
       t.data().tl_live = 0;
       PopupLose& popup = t.OpenBomb();
       const std::int32_t lives = t.data().life;
       popup.Btn_backHome();
       ASSERT_TRUE(StepUntil(*t.app, [&t] { return t.ads().showing().has_value(); }));
       t.ads().Close();
       ASSERT_TRUE(t.Home());
       EXPECT_EQ(t.data().life, lives - 1);
     }},
    {"a_quit_with_nothing_at_stake_leaves_at_once",
     [](LoseBranches& t) {
       t.data().level = 2;
       // Unlimited lives take away the life warning; with no streak or wood set up either, the
       // first press already leaves.
       t.data().tl_live = 600;
       t.OpenLose();
       t.lose().Btn_backHome();
       EXPECT_FALSE(t.ads().showing().has_value()) << "no interstitial before the fifth level";
       ASSERT_TRUE(t.Home());
     }},
    {"the_events_warn_before_a_quit_one_a_press",
     [](LoseBranches& t) {
       t.data().level = 2;
       // Unlimited lives keep the life warning out, so the two events are the only warnings and
       // the third press leaves. The revive button stays until the last of them is up.
       t.data().tl_live = 600;
       t.EventsAtStake();
       t.OpenLose();
       t.lose().Btn_backHome();
       t.app->advance(0.6);
       EXPECT_FLOAT_EQ(t.lose().eventSpaceMissionAlert->localPosition().x, 0);
       // The number sits between markup tags in the text; looking for it together with the
       // brackets avoids matching a 3 elsewhere.
       EXPECT_NE(t.lose().lblAlertEventSpaceMission->text.find(">3<"), std::string::npos);
       EXPECT_TRUE(t.Shown(t.lose().obj_btn_revive)) << "one warning still to come";
       t.lose().Btn_backHome();
       t.app->advance(0.6);
       EXPECT_FLOAT_EQ(t.lose().eventBalloonRiseAlert->localPosition().x, 0);
       EXPECT_FALSE(t.Shown(t.lose().obj_btn_revive));
       t.lose().Btn_backHome();
       ASSERT_TRUE(t.Home());
     }},
    {"a_quit_in_a_dira_deror_run_shows_its_loss_in_the_level",
     [](LoseBranches& t) {
       t.data().level = 2;
       t.data().tl_live = 600;
       t.data().startSessionLava = true;
       t.data().userLeftLavaQuest = 40;
       t.data().processLavaQuest = 7;
       t.OpenLose();
       t.lose().Btn_backHome();
       t.app->step(3);
       EXPECT_TRUE(t.Shown(t.hud().popupLavaQuest));
       EXPECT_EQ(t.data().processLavaQuest, 7) << "the step stops at 7";
       // The number of players left is checked as a range: of the 40, between 9 and 17 drop out,
       // leaving 23 to 31.
       EXPECT_GE(t.data().userLeftLavaQuest, 23);
       EXPECT_LE(t.data().userLeftLavaQuest, 31);
       EXPECT_EQ(ActiveScene(*t.app), "Game");
     }},
    {"a_retry_with_lives_left_opens_the_start_screen",
     [](LoseBranches& t) {
       t.data().level = 2;
       t.data().life = 3;
       t.data().tl_live = 0;
       t.data().timeCountFillHeart = 1800;  // no life comes back during the test
       t.OpenLose();
       t.lose().Rechallenge();
       t.app->step();
       EXPECT_TRUE(t.Shown(t.hud().popupWinStreak));
       EXPECT_EQ(t.data().life, 2);
     }},
    {"a_retry_with_lives_left_in_a_dira_deror_run_shows_its_loss",
     [](LoseBranches& t) {
       t.data().level = 2;
       t.data().life = 3;
       // Lives are set as in the case before; the run alone makes the retry show its loss in place
       // of the start screen.
       t.data().startSessionLava = true;
       t.OpenLose();
       t.lose().Rechallenge();
       t.app->step();
       EXPECT_TRUE(t.Shown(t.hud().popupLavaQuest));
       EXPECT_FALSE(t.Shown(t.hud().popupWinStreak));
       EXPECT_FALSE(t.Shown(t.lose().popupGO));
     }},
    {"a_retry_on_the_last_life_goes_home",
     [](LoseBranches& t) {
       t.data().level = 2;
       // The retry uses up this last life, so there is nothing left to start again with and the
       // player is sent Home, with no reward carried along.
       t.data().life = 1;
       t.data().tl_live = 0;
       t.data().timeCountFillHeart = 1800;
       t.OpenLose();
       t.lose().Rechallenge();
       EXPECT_EQ(t.game().winReward, 0);
       ASSERT_TRUE(t.Home());
     }},
    {"a_retry_clears_the_levels_pass_wood_before_its_interstitial",
     [](LoseBranches& t) {
       t.data().level = 20;
       MasterPassManager::ins->woodClaimForPass = 4;
       t.OpenLose();
       t.lose().Rechallenge();
       // Read straight after the press, with no step between, so the wood must be cleared by the
       // retry itself and not once the ad has closed.
       EXPECT_EQ(MasterPassManager::ins->woodClaimForPass, 0);
       EXPECT_TRUE(StepUntil(*t.app, [&t] { return t.ads().showing().has_value(); }));
     }},
};

// The table's names become part of the test names, so they must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Table, LoseBranches, ::testing::ValuesIn(kLoseBranches),
                         [](const auto& info) { return std::string(info.param.first); });

// ---- The win popup ----

struct WoodCase {
  const char* name;
  std::int32_t level;
  bool doubleReward;
  bool online;
  // What is expected from a starting amount of 4, for the pass wood and the treasure score alike.
  std::int32_t wood;
};

void PrintTo(const WoodCase& c, std::ostream* out) { *out << c.name; }

class WinWood : public LevelEnd, public ::testing::WithParamInterface<WoodCase> {};

// Opening the popup scales the amount in place. Level 305 triples it and the double reward doubles
// that, 4 x 3 x 2 = 24; level 310 gives 4 x 5 = 20; the plain level 301 gives 4 x 2 = 8 when
// doubled. Offline the result is 0, even with the double reward running.
TEST_P(WinWood, ThePassWoodIsScaledByTheLevelsDifficulty) {
  const WoodCase& c = GetParam();
  data().tl_x2Reward = c.doubleReward ? 600 : 0;
  app->ctx().GetSubsystem<engine::Device>()->SetReachability(
      c.online ? engine::NetworkReachability::ReachableViaLocalArea : engine::NetworkReachability::NotReachable);
  MasterPassManager::ins->woodClaimForPass = 4;
  BigEventTreasureManager::ins->scoreThisLevel_zidud = 4;
  OpenWin(c.level);
  EXPECT_EQ(MasterPassManager::ins->woodClaimForPass, c.wood);
  EXPECT_EQ(BigEventTreasureManager::ins->scoreThisLevel_zidud, c.wood);
}

INSTANTIATE_TEST_SUITE_P(Levels, WinWood,
                         ::testing::Values(WoodCase{"hard_doubled", 305, true, true, 24},
                                           WoodCase{"hard_offline", 305, true, false, 0},
                                           WoodCase{"very_hard", 310, false, true, 20},
                                           WoodCase{"plain_doubled", 301, true, true, 8}));

TEST_F(LevelEnd, ContinuePressedTwicePaysOnce) {
  OpenWin(3);
  // Read after the opening, so only what Continue pays is measured. The second press must add
  // nothing to the 15.
  const std::int32_t gold = data().gold;
  win().Continue();
  win().Continue();
  EXPECT_EQ(data().gold, gold + 15);
  EXPECT_EQ(game().winReward, 15);
}

// A needle position on the bar and the whole payout expected there at level 305, not the
// multiplier.
struct NeedleCase {
  float x;
  std::int32_t paid;
};

TEST_F(LevelEnd, TheBonusPaysTheNeedlesMultiplierOnceAfterTheAdAndContinueThenPaysNothing) {
  const NeedleCase cases[] = {{0, 150}, {-250, 75}, {120, 100}};
  for (const NeedleCase& c : cases) {
    OpenWin(305);
    ASSERT_TRUE(win().obj_btns_default_hard->activeSelf());
    // The animation has to stop first, or the next step would move the needle away from the
    // position being tested.
    win().kimAnimator.Pause();
    win().kimRect->SetAnchoredPosition({c.x, 0});
    app->step();
    const std::int32_t gold = data().gold;
    win().Btn_continueX2();
    // Pressed while the ad is still pending, Continue must neither pay nor leave, or the player
    // would collect the plain reward and the bonus. After the ad the bonus has been paid, so the
    // later press adds nothing.
    win().Continue();
    WatchAd();
    win().Continue();
    EXPECT_EQ(data().gold - gold, c.paid) << "needle at " << c.x;
    app->advance(1);
    ASSERT_TRUE(StepUntil(*app, [this] { return ActiveScene(*app) == "Home"; }));
    // A level can be won once, so the next needle position needs the Game scene loaded again and
    // its level ready.
    UIManager::instance->ChangeScene(Scene::Game);
    ASSERT_TRUE(StepUntil(*app, [this] { return ActiveScene(*app) == "Game" && CreateLevelManager::StepReady(); }));
  }
}

// The bar draws its narrow end bands wider than their stretch of the sweep, so their labels fit: through a whole
// sweep the band drawn under the needle's mark is the band that pays, end bands included.
TEST_F(LevelEnd, TheBandDrawnUnderTheSweepingNeedleIsTheOneThatPays) {
  OpenWin(305);
  ASSERT_TRUE(win().obj_btns_default_hard->activeSelf());
  // The payout goes by the x of kimRect, while the player sees the separate Mark object under the
  // same bar. The loop compares the two in each frame.
  engine::Transform& bar = *win().kimRect->transform().parent();
  engine::Transform* mark = bar.Find("Mark");
  ASSERT_NE(mark, nullptr);
  bool visitedFirst = false, visitedLast = false;
  // The number of frames must cover a full sweep; the two visited flags fail the test if it stops
  // short of either end.
  for (int frame = 0; frame < 200; ++frame) {
    app->step();
    const float x = win().kimRect->anchoredPosition().x;
    const engine::ScreenRect at = engine::RequireRectTransform(mark->gameObject()).screenRect();
    const float markX = at.x + at.width / 2;
    for (std::size_t i = 0; i < kWinBonusBands.size(); ++i) {
      // The bar's first children must be the drawn bands, in the same order as kWinBonusBands.
      // Placing another child before them would pair each band with the wrong range.
      const engine::ScreenRect band = engine::RequireRectTransform(bar.GetChild(static_cast<int>(i))->gameObject()).screenRect();
      if (markX < band.x || markX > band.x + band.width) continue;
      // On a shared edge the mark counts as lying on both neighbouring bands, so half a unit of
      // slack is allowed at each end of the range.
      EXPECT_TRUE(x >= kWinBonusBands[i].from - 0.5f && x <= kWinBonusBands[i].to + 0.5f)
          << "needle at " << x << " drawn on band " << i;
      visitedFirst |= i == 0;
      visitedLast |= i + 1 == kWinBonusBands.size();
    }
  }
  EXPECT_TRUE(visitedFirst && visitedLast) << "the sweep reaches both end bands";
}

TEST_F(LevelEnd, TheDailyChallengeWinPaysNothing) {
  // Set before opening, so that the popup shows the challenge buttons; level 305 would otherwise
  // offer the bonus.
  game().isChallenge = true;
  OpenWin(305);
  EXPECT_TRUE(win().obj_btns_challenge->activeSelf());
  EXPECT_FALSE(win().obj_btns_default_hard->activeSelf());
  const std::int32_t gold = data().gold;
  win().Continue();
  EXPECT_EQ(data().gold, gold);
  EXPECT_EQ(game().winReward, 0);
  ASSERT_TRUE(StepUntil(*app, [this] { return ActiveScene(*app) == "Home"; }));
}

TEST_F(LevelEnd, ABonusAdNotWatchedLeavesContinue) {
  OpenWin(305);
  const std::int32_t gold = data().gold;
  win().Btn_continueX2();
  ASSERT_TRUE(StepUntil(*app, [this] { return ads().showing().has_value(); }));
  // Closed without the reward being earned. The pending bonus must then be dropped, or Continue
  // would stay blocked as it is while an ad is awaited and the player could not leave with the
  // ordinary reward.
  ads().Close(false);
  app->step(2);
  EXPECT_EQ(data().gold, gold);
  win().Continue();
  EXPECT_EQ(data().gold, gold + game().gold_hard);
}

TEST_F(LevelEnd, TheNewElementProgressCountsTowardTheNextWithinFifteenLevels) {
  const struct {
    std::int32_t level;
    const char* before;
    const char* after;
  } cases[] = {{25, "14/15", "15/15"}, {26, "0/15", "1/15"}};
  // The text opens on the count before this win and has moved up by one when its animation ends,
  // within 1.6 seconds. Level 25 completes a span of fifteen, going from 14 to 15, and level 26
  // starts the next at 0 instead of going on to 16.
  for (const auto& c : cases) {
    OpenWin(c.level);
    EXPECT_EQ(win().txt_progress->text, c.before);
    app->advance(1.6);
    EXPECT_EQ(win().txt_progress->text, c.after);
    // The popup must be inactive before the next OpenWin, since activating it is what sets the
    // text for the new level.
    win().gameObject().SetActive(false);
  }
  // By level 230 there is no further element to count toward, so the whole panel stays hidden.
  OpenWin(230);
  EXPECT_FALSE(win().obj_newItem->activeSelf());
}

}  // namespace
}  // namespace game
