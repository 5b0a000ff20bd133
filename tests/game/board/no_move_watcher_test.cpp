// The no-move watcher: a dead end held through ten confirmations is reported
// once; a free hole that can take a screw, even a locked one, is no dead end;
// with the gold offer on, the unscrew offer slides in and sells the unscrew.

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/firebase_manager.h"
#include "game/board/warning_no_move_control.h"
#include "game/core/game_manager.h"
#include "game/ui/form_game_2.h"
#include "platform/analytics/analytics.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {
namespace {

// The tests work on a timeline counted from the start of the scene: the first check comes at 10 s
// and ten confirmations take about a second more, so a dead end is reported near 11 s. They look
// shortly before and shortly after such a moment.
class NoMoveTest : public BoardControllerTest {
 protected:
  // A 2 x 1 plate pinned by two screws over a free hole that it has no hole for, and one more free hole.
  void PlayOver(game::HoleModel other) {
    game::StageLevelModel step;
    step.templateId = 1;
    step.holeModels = {HoleAt(1, -0.6f, 0, true), HoleAt(2, 0.6f, 0, true), HoleAt(3, 0, 0, false), other};
    step.ironModes = {PlateAt(7, 0, 0)};
    Play(step);
    ctx().CreateGameObject("FirebaseManager").AddComponent<game::FirebaseManager>();
  }
  // Counts the events since the start of the test, so "reported once" shows as a count that stays
  // at 1.
  std::size_t Reports() { return ctx().GetSubsystem<platform::Analytics>()->EventsNamed("play_no_hole").size(); }
  // Steps to this many seconds after the scene, and the watcher with it, started.
  void AdvanceTo(double seconds) { app().advance(seconds - ctx().time.time); }
  // Another free hole, also under the plate: every free hole is covered.
  static game::HoleModel Covered() { return HoleAt(4, 0.3f, 0.2f, false); }
};

TEST_F(NoMoveTest, ADeadEndIsReportedOnceAfterTenConfirmations) {
  PlayOver(Covered());
  AdvanceTo(10.8);
  EXPECT_EQ(Reports(), 0u) << "the first check comes 10 s after the watcher starts, then a second of confirmations";
  AdvanceTo(11.2);
  EXPECT_EQ(Reports(), 1u);
  // Long enough for a second round of 10 s and ten confirmations, which would end near 22 s, to
  // show itself if the same dead end were reported again.
  AdvanceTo(25);
  EXPECT_EQ(Reports(), 1u) << "once per dead end";
}

TEST_F(NoMoveTest, BlockedPlayHoldsTheConfirmationsWhereTheyStood) {
  PlayOver(Covered());
  // Half a second after the first check, about five of the ten confirmations are in.
  AdvanceTo(10.5);
  board().blockPlay = true;  // a popup that holds the board pauses the countdown, which would lift the block
  screen().PauseGame();
  AdvanceTo(13.5);
  EXPECT_EQ(Reports(), 0u);
  // The hold lasted from 10.5 to 13.5 s, and the half second still missing puts the report at
  // about 14 s. Had the count started over it would come at 14.5 s, after the last check below.
  board().blockPlay = false;
  screen().ResumeGame();
  AdvanceTo(13.8);
  EXPECT_EQ(Reports(), 0u) << "half the confirmations are still to come";
  AdvanceTo(14.2);
  EXPECT_EQ(Reports(), 1u);
}

// The parameter is the lock on the free hole; both values must give the same result.
class HoleAway : public NoMoveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HoleAway, AFreeHoleAwayFromThePlatesCountsAsAvailableEvenWhenLocked) {
  // At (2.2, 3) the hole is well clear of the plate around the origin. Hole 3 stays covered, so
  // this hole alone decides that there is no dead end.
  game::HoleModel away = HoleAt(4, 2.2f, 3, false);
  away.hasLock = GetParam();
  PlayOver(away);
  AdvanceTo(14);
  EXPECT_EQ(Reports(), 0u);
}

INSTANTIATE_TEST_SUITE_P(OpenOrLocked, HoleAway, ::testing::Bool());

class GoldOffer : public NoMoveTest {
 protected:
  // A dead end on a level the gold offer covers, with `gold` to spend, held until the offer is out.
  void DeadEndWith(std::int32_t gold) {
    // The dead end is confirmed near 11 s, so the offer settings and the gold below are in place
    // before it. Stopping at 11.6 s leaves the offer about half a second to slide in.
    PlayOver(Covered());
    auto& central = ctx().CreateGameObject("GameManager").AddComponent<game::GameManager>();
    central.offerOnlyBoosterGold.isOn = true;
    central.offerOnlyBoosterGold.levelStart = 1;
    data().gold = gold;
    AdvanceTo(11.6);
  }
  game::WarningNoMoveControl& watcher() { return *game::WarningNoMoveControl::instance; }
  engine::RectTransform& offer() { return *watcher().buttonGoldUnZidud->gameObject().GetComponent<engine::RectTransform>(); }
  void TapOffer() {
    // Aims at the middle of the button as it stands on the screen now, in screen units: a left
    // edge of 300 and a width of 40 give a tap at 320. It reaches the button only once that has
    // slid into view.
    const engine::ScreenRect r = offer().screenRect();
    ctx().GetSubsystem<engine::Input>()->InjectTap({r.x + r.width / 2, r.y + r.height / 2});
    app().step(2);
  }
};

TEST_F(GoldOffer, ADeadEndSlidesTheOfferOnScreenAndItsPriceBuysTheUnscrew) {
  DeadEndWith(1000);
  ASSERT_TRUE(offer().gameObject().activeSelf());
  const engine::ScreenRect r = offer().screenRect();
  EXPECT_GE(r.x, 0);
  EXPECT_LE(r.x + r.width, 360) << "slid fully onto the screen";
  EXPECT_EQ(watcher().txt_costUnscrew->text, "800") << "the remote price";
  EXPECT_TRUE(watcher().obj_lightLightUnscrew->activeSelf());
  EXPECT_NE(boosters().zidudBtn.button->transform().localScale().x, 1) << "the unscrew button pulses";

  TapOffer();
  // The price of 800 comes off the 1000 at once, on the tap and not when the screw is removed.
  EXPECT_EQ(data().gold, 200);
  EXPECT_TRUE(boosters().usingUnscrew);
  EXPECT_TRUE(boosters().usingReviveUnscrew) << "the booster buttons wait for the bought unscrew";
  app().advance(0.4);
  EXPECT_FALSE(offer().gameObject().activeSelf()) << "slid back beyond the edge";
}

TEST_F(GoldOffer, WithTooLittleGoldTheOfferTakesNothing) {
  // 500 is below the price of 800, so the tap lands on the button but must be refused.
  DeadEndWith(500);
  TapOffer();
  EXPECT_EQ(data().gold, 500);
  EXPECT_FALSE(boosters().usingUnscrew);
}

TEST_F(NoMoveTest, ResetCheckHoleStartsTheChecksAgainSoonerThanEnabling) {
  PlayOver(Covered());
  AdvanceTo(2);
  game::WarningNoMoveControl::instance->ResetCheckHole();
  // Counted from the reset at 2 s, the report is due after 1 + 5 + 1 = 7 s, at 9 s on the scene
  // clock. The checks at 8.8 and 9.2 s enclose it, and both come before the 11 s of an undisturbed
  // watcher.
  AdvanceTo(2 + 6.8);
  EXPECT_EQ(Reports(), 0u) << "1 s, the 5 s settle, then a second of confirmations";
  AdvanceTo(2 + 7.2);
  EXPECT_EQ(Reports(), 1u) << "before the 11 s an enabled watcher needs";
}

// Member pointers let one test body serve both offers: the purchase is called on the booster
// screen, while the button and the price label are looked up on the watcher. The cost is both the
// expected label and the gold taken.
struct GoldOfferCase {
  const char* name;
  void (game::FormGame_2::*buy)();
  engine::Ref<engine::Transform> game::WarningNoMoveControl::*button;
  engine::Ref<engine::UiText> game::WarningNoMoveControl::*price;
  std::int32_t cost;
};

class GoldOffers : public GoldOffer, public ::testing::WithParamInterface<GoldOfferCase> {};

TEST_P(GoldOffers, TheOfferShowsItsRemotePriceTakesItAndSlidesItsButtonBack) {
  const GoldOfferCase& c = GetParam();
  DeadEndWith(1000);
  EXPECT_EQ((watcher().*c.price)->text, std::to_string(c.cost));
  engine::Transform& button = *(watcher().*c.button);
  button.gameObject().SetActive(true);
  // Puts the button by hand where a finished slide-in leaves it, kSlide to the left of its resting
  // place, so the slide back starts from a known point.
  button.SetLocalPosition({watcher().startPosBtn[0] - game::WarningNoMoveControl::kSlide, button.localPosition().y, 0});
  (boosters().*c.buy)();
  EXPECT_EQ(data().gold, 1000 - c.cost);
  // The extra tenth of a second lets the slide finish before the button's final place is compared.
  app().advance(game::WarningNoMoveControl::kSlideSeconds + 0.1);
  EXPECT_FALSE(button.gameObject().activeSelf()) << "slid back beyond the edge";
  EXPECT_FLOAT_EQ(button.localPosition().x, watcher().startPosBtn[0]);
}

INSTANTIATE_TEST_SUITE_P(
    NoMove, GoldOffers,
    ::testing::Values(
        GoldOfferCase{"Hammer", &game::FormGame_2::Btn_goldOfferHammer, &game::WarningNoMoveControl::buttonGoldHammer,
                      &game::WarningNoMoveControl::txt_costHammer, 600},
        GoldOfferCase{"Undo", &game::FormGame_2::Btn_goldOfferUndo, &game::WarningNoMoveControl::buttonGoldUndo,
                      &game::WarningNoMoveControl::txt_costUndo, 400}),
    [](const auto& info) { return std::string(info.param.name); });

// The first four values after the name set the remote rule and the player's purchase, shownBefore
// sets the once-per-run flag, and show is the argument of the call. The last is the outcome the
// test expects.
struct AdsRuleCase {
  const char* name;
  bool isOn;
  std::int32_t ruleLevel;
  bool useIapVariable;
  bool bought;
  bool shownBefore;
  bool show;
  bool offered;
};

class AdsRule : public GoldOffer, public ::testing::WithParamInterface<AdsRuleCase> {};

TEST_P(AdsRule, TheAdBoosterRuleOffersTheUnscrewOncePerRunForItsPlayers) {
  const AdsRuleCase& c = GetParam();
  PlayOver(HoleAt(4, 2.2f, 3, false));  // no dead end: only the rule can bring the offer
  auto& central = ctx().CreateGameObject("GameManager").AddComponent<game::GameManager>();
  central.boosterAdsRemote.isOn = c.isOn;
  central.boosterAdsRemote.level = c.ruleLevel;
  central.boosterAdsRemote.useIapVariable = c.useIapVariable;
  central.showAdsUnscrew = c.shownBefore;
  // The level is fixed at 30 for every case, so a rule level of 30 still includes the player and
  // 31 shuts him out.
  data().level = 30;
  data().isIAP = c.bought;
  app().step();
  watcher().CheckLogicShowGoldAndAds(c.show);
  app().advance(0.4);
  EXPECT_EQ(offer().gameObject().activeSelf(), c.offered);
  // The flag goes up when the offer goes out and stays up if it was up before. A refused offer
  // must not use up the run's one showing.
  EXPECT_EQ(central.showAdsUnscrew, c.offered || c.shownBefore);
}

// The first case meets every condition, and the refusing ones each change a single input of it.
// The buyer is turned away only while the purchase rule is on: with that rule off, the same buyer
// gets the offer.
INSTANTIATE_TEST_SUITE_P(
    NoMove, AdsRule,
    ::testing::Values(AdsRuleCase{"Offered", true, 30, true, false, false, true, true},
                      AdsRuleCase{"SwitchOff", false, 30, true, false, false, true, false},
                      AdsRuleCase{"NotAsked", true, 30, true, false, false, false, false},
                      AdsRuleCase{"LevelTooLow", true, 31, true, false, false, true, false},
                      AdsRuleCase{"BuyerSpared", true, 30, true, true, false, true, false},
                      AdsRuleCase{"BuyerWithoutTheIapRule", true, 30, false, true, false, true, true},
                      AdsRuleCase{"OncePerRun", true, 30, true, false, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nembrix::testing
