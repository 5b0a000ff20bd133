// The daily challenge's booster offer in the level screen: a booster button
// opens it for that booster, usable from the stock it shows or, with none,
// for a rewarded ad that leaves the stock alone; the board and the countdown
// wait while it is up.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/level/create_level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/level/popup_booster_challenge.h"
#include "game/ui/level/popup_buy_booster.h"
#include "game/ui/ui_manager.h"
#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

// Starts the game in a level, marks it as a challenge, and follows a booster from its button
// through the offer popup to its use. The level screen's button only opens the offer and pauses
// the screen; the stock changes when the offer's own button is pressed or a purchase is made. With
// stock, the offer shows a badge and a count; without it, an ad button takes the badge's place.
// The tests reach all of these objects through the live UIManager, so the accessors work only once
// SetUp has brought the level up.
class ChallengeBoosters : public ::testing::Test {
 protected:
  void SetUp() override {
    TestAppOptions options;
    options.startGame = true;
    options.settings = {"ads.fill=1", "ads.latency=0.1"};
    options.adFrontMarketing = false;  // the ordinary ad flow
    app = std::make_unique<TestApp>(std::move(options));
    // The forms that the accessors dereference belong to the level screen, so nothing may be
    // touched before the step is ready.
    ASSERT_TRUE(StepUntil(*app, game::CreateLevelManager::StepReady));
    // Set after the step is ready and before any button is pressed, so the buttons lead to the
    // challenge offer.
    game::GameManager::instance->isChallenge = true;
  }
  game::SaveData& data() { return *game::DataManager::LiveData(); }
  game::FormGame& screen() { return *game::UIManager::instance->formGame; }
  game::FormGame_2& hud() { return *game::UIManager::instance->formGame_2; }
  game::PopupBoosterChallenge& offer() { return *hud().popupBoosterChallenge; }
  platform::Ads& ads() { return *app->ctx().GetSubsystem<platform::Ads>(); }

  std::unique_ptr<TestApp> app;
};

TEST_F(ChallengeBoosters, ABoosterFromStockIsTakenFromItAndTheLevelGoesOn) {
  data().tl_hammer = 3;
  hud().Btn_boosterHammer(false);
  ASSERT_TRUE(offer().gameObject().activeSelf());
  EXPECT_TRUE(offer().objHammer->activeSelf());
  EXPECT_FALSE(offer().objUndo->activeSelf());
  EXPECT_TRUE(offer().objTichLuyHammer->activeSelf());
  EXPECT_EQ(offer().txt_tlHammer->text, "3");
  EXPECT_FALSE(offer().objaddHammer->activeSelf()) << "no ad while there is stock";
  EXPECT_TRUE(screen().isPause) << "the countdown waits";
  EXPECT_EQ(data().tl_hammer, 3) << "the button only opened the offer";

  // This press is what spends the booster: the stock goes from 3 to 2, the offer closes and the
  // pause ends. usingHammer without hammerAds marks a hammer that came from the stock.
  offer().Btn_hammer();
  EXPECT_FALSE(offer().gameObject().activeSelf());
  EXPECT_EQ(data().tl_hammer, 2);
  EXPECT_TRUE(hud().usingHammer);
  EXPECT_FALSE(hud().hammerAds);
  EXPECT_FALSE(screen().isPause);
}

TEST_F(ChallengeBoosters, WithNoStockARewardedAdUsesTheBoosterAtOnceAndLeavesTheStockAlone) {
  data().tl_hammer = 0;
  hud().Btn_boosterHammer(false);
  ASSERT_TRUE(offer().objaddHammer->activeSelf());
  EXPECT_FALSE(offer().objTichLuyHammer->activeSelf());
  offer().Btn_hammerAds();
  // The ad comes up some time after the press, since a latency is set for it, so the test steps
  // until it is showing.
  ASSERT_TRUE(StepUntil(*app, [this] { return ads().showing().has_value(); }));
  app->step(2);
  // Closing with true reports the ad as watched to the end, which earns the booster. The offer may
  // close a few frames later, so that is waited for instead of checked at once.
  ads().Close(true);
  ASSERT_TRUE(StepUntil(*app, [this] { return !offer().gameObject().activeSelf(); }));
  EXPECT_TRUE(hud().usingHammer);
  EXPECT_TRUE(hud().hammerAds) << "an ad's hammer is not returned to the stock";
  // The hammer goes straight into use: the stock neither rises for the reward nor falls below zero
  // for the use.
  EXPECT_EQ(data().tl_hammer, 0);
  // The use is still reported as a booster spent, although the stock did not change.
  const auto spent = app->ctx().GetSubsystem<platform::Analytics>()->EventsNamed("booster_spend");
  ASSERT_FALSE(spent.empty());
  EXPECT_FALSE(screen().isPause);
}

TEST_F(ChallengeBoosters, AnEmptyStockOpensTheBuyPopupAndWhatIsBoughtShowsOnTheOffer) {
  data().tl_undo = 0;
  data().gold = 1000;
  hud().Btn_Undo(false);
  ASSERT_TRUE(offer().objAddUndo->activeSelf());
  // With no undo in stock, the offer's button opens the buy popup and leaves the offer open, so
  // the purchase has somewhere to show.
  offer().Btn_Undo();
  EXPECT_TRUE(offer().gameObject().activeSelf()) << "the offer stays";
  ASSERT_TRUE(hud().popupBuyBooster->gameObject().activeSelf());
  hud().popupBuyBooster->Btn_buyUndo();
  // One purchase adds three, and the offer must then swap its ad button for the badge without
  // being reopened.
  EXPECT_EQ(data().tl_undo, 3);
  EXPECT_EQ(offer().txt_tlUndo->text, "3") << "the count follows the purchase";
  EXPECT_TRUE(offer().objTichLuyUndo->activeSelf());
  EXPECT_FALSE(offer().objAddUndo->activeSelf());
  // Buying does not resume the level; closing the offer does.
  EXPECT_TRUE(screen().isPause) << "still paused under the offer";
  offer().Btn_close();
  EXPECT_FALSE(screen().isPause);
}

// Each booster's badge, number and ad button read its own stock (the add hole's is `tl_punching`).
TEST_F(ChallengeBoosters, EachBoostersCountsFollowItsOwnStock) {
  data().tl_hammer = 4;
  data().tl_undo = 0;
  data().tl_unscrew = 2;
  data().tl_punching = 7;
  // Refreshes the popup directly, without opening it. The flags below are therefore read with
  // activeSelf, which does not depend on whether the popup itself is shown.
  offer().CheckTichLuyBooster();
  using Offer = game::PopupBoosterChallenge;
  const struct {
    const char* booster;
    // Pointers to members let one loop check four sets of differently named fields. A badge or
    // label wired to the wrong booster shows up because the four stocks, 4, 0, 2 and 7, all
    // differ.
    engine::Ref<engine::GameObject> Offer::*badge;
    engine::Ref<engine::GameObject> Offer::*ad;
    engine::Ref<engine::UiText> Offer::*count;
    std::int32_t stock;
  } rows[] = {{"hammer", &Offer::objTichLuyHammer, &Offer::objaddHammer, &Offer::txt_tlHammer, 4},
              {"undo", &Offer::objTichLuyUndo, &Offer::objAddUndo, &Offer::txt_tlUndo, 0},
              {"unscrew", &Offer::objTichLuyUnscrew, &Offer::objAddUnscrew, &Offer::txt_tlUnscrew, 2},
              {"key", &Offer::objTichLuyKey, &Offer::objAddKey, &Offer::txt_tlKey, 7}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.booster);
    // The inner parentheses are needed because -> binds more tightly than .* does. The number is
    // written even for an empty stock, so undo reads "0" while its badge is hidden.
    EXPECT_EQ((offer().*row.count)->text, std::to_string(row.stock));
    EXPECT_EQ((offer().*row.badge)->activeSelf(), row.stock > 0);
    // Badge and ad button exclude each other: a stock of 4 shows the badge alone, a stock of 0 the
    // ad button alone.
    EXPECT_EQ((offer().*row.ad)->activeSelf(), row.stock == 0);
  }
}

}  // namespace
}  // namespace nembrix::testing
