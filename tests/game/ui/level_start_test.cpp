// The road into a level from Home: the level start screen with its starting
// boosters and free offers, the one life gate, and the lives popup with its
// refill.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/events/win_streak_manager.h"
#include "game/store/max_manager.h"
#include "game/store/offers/pack_popups.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "engine/ui/ui_text.h"
#include "game/ui/popups/popup_buy_booster_win_streak.h"
#include "game/ui/popups/popup_interaction_ui.h"
#include "game/ui/popups/popup_life.h"
#include "game/ui/popups/popup_win_streak.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::Popup_Life;
using game::PopupWinStreak;

// Drives Home's popups by calling their button handlers directly and reads the outcome from three
// places: the saved record, the chosen boosters held by the streak manager, and the active flags
// and texts of the popup's objects. A test launches first, because the accessors dereference the
// running game's singletons, then sets the record, and only then opens the screen, which is
// expected to reflect the record at that moment. The start screen is one popup object held by
// Home, so the tests that loop over cases close it before the next opening.
class LevelStart : public HomeLaunch {
 protected:
  game::FormHome& home() { return *game::UIManager::instance->formHome; }
  // The level is the record's zero-based index, so 20 is displayed as LEVEL 21. The returned
  // reference is to Home's own popup and stays usable after a later call opens it again.
  PopupWinStreak& OpenStartScreen(std::int32_t level) {
    data().level = level;
    home().Btn_playOpenWinStreak();
    app->step();
    return *home().popupWinStreak;
  }
  game::WinStreakManager& streak() { return *game::WinStreakManager::ins; }
};

TEST_F(LevelStart, TheFreeLightningOfLevelTenIsUsedWithoutTouchingTheStockAndIsGoneFromLevelEleven) {
  LaunchOnHome();
  PopupWinStreak& screen = OpenStartScreen(10);
  EXPECT_TRUE(screen.currentUI->lightning.free->activeSelf());
  EXPECT_TRUE(screen.currentUI->hourGlass.lock->activeSelf()) << "the hourglass comes at level index 12";
  // The stock is read rather than set, so the later comparison holds for whatever amount the
  // launch left in the record.
  const std::int32_t stock = data().tl_lightning;
  screen.Btn_clickLightning();
  EXPECT_EQ(streak().starting_lightning, 1);
  screen.Btn_startGame();
  EXPECT_FALSE(data().free_lightning);
  EXPECT_EQ(data().tl_lightning, stock);
  EXPECT_EQ(streak().starting_lightning, 1) << "the level scene plays it";

  // Hides the screen by hand and puts the free flag back, to stand for an offer that nobody used.
  // Opening at index 11 must then clear the flag without a press on the booster.
  screen.gameObject().SetActive(false);
  data().free_lightning = true;
  PopupWinStreak& later = OpenStartScreen(11);
  EXPECT_FALSE(data().free_lightning) << "never used, the offer still ends";
  EXPECT_FALSE(later.currentUI->lightning.free->activeSelf());
}

TEST_F(LevelStart, AChosenBoosterSpendsOneFromStockAndUnlimitedTimeChoosesByItself) {
  LaunchOnHome();
  data().tl_lightning = 3;
  // No stock but unlimited time left keeps the two sources apart: a count of 1 at the end can only
  // come from the unlimited time, and a stock still at 0 shows that nothing was deducted.
  data().tl_hourGlass = 0;
  data().tl_hourGlass_infinity = 600;
  PopupWinStreak& screen = OpenStartScreen(20);
  EXPECT_TRUE(screen.currentUI->hourGlass.infinity->activeSelf());
  screen.Btn_clickHourGlass();
  EXPECT_EQ(streak().starting_houseGlass, 0) << "no stock: the unlimited hourglass is not picked by hand";
  screen.Btn_clickLightning();
  screen.Btn_startGame();
  EXPECT_EQ(data().tl_lightning, 2);
  EXPECT_EQ(streak().starting_houseGlass, 1) << "unlimited time picks the hourglass";
  EXPECT_EQ(data().tl_hourGlass, 0);
}

TEST_F(LevelStart, ClosingTheScreenDropsTheChoice) {
  LaunchOnHome();
  data().tl_lightning = 3;
  PopupWinStreak& screen = OpenStartScreen(20);
  screen.Btn_clickLightning();
  screen.Btn_close();
  EXPECT_FALSE(screen.gameObject().activeSelf());
  // The counter must be back at 0 and the stock still at 3: with only one of them right, a booster
  // would be lost or kept for nothing.
  EXPECT_EQ(streak().starting_lightning, 0);
  EXPECT_EQ(data().tl_lightning, 3);
}

TEST_F(LevelStart, WithoutLivesStartOpensTheLivesPopupFromStartGameAndSpendsNothing) {
  LaunchOnHome();
  // Both life values are cleared before the screen opens, so the life gate has nothing to admit
  // the player with.
  data().life = 0;
  data().tl_live = 0;
  data().tl_lightning = 3;
  PopupWinStreak& screen = OpenStartScreen(20);
  screen.Btn_clickLightning();
  screen.Btn_startGame();
  // A second passes before the scene is read, so that a scene change, if one had begun, gets time
  // to show.
  app->advance(1);
  EXPECT_EQ(ActiveSceneOf(*app), "Home");
  EXPECT_FALSE(screen.gameObject().activeSelf());
  ASSERT_TRUE(home().popupLife->gameObject().activeSelf());
  EXPECT_EQ(home().popupLife->gameObject().GetComponent<game::PopupInteractionUI>()->place, "StartGame");
  EXPECT_EQ(data().tl_lightning, 3);
}

TEST_F(LevelStart, ABoosterWithNoStockOffersThreeForGoldAndShortOfGoldTheShopOpens) {
  LaunchOnHome();
  data().tl_lightning = 0;
  // One gold below the price, so the refusal is tested at its edge. The second half holds exactly
  // 900 and ends at 0.
  data().gold = 899;
  PopupWinStreak& screen = OpenStartScreen(20);
  EXPECT_TRUE(screen.currentUI->lightning.plus->activeSelf());
  screen.Btn_clickLightning();
  // This reference serves both halves: the failed purchase closes the start screen, yet the second
  // purchase goes through the same popup object.
  game::PopupBuyBooster_winStreak& buy = *screen.popupBuyBooster_WinStreak;
  ASSERT_TRUE(buy.gameObject().activeSelf());
  EXPECT_TRUE(buy.obj_lightning->activeSelf());
  EXPECT_FALSE(buy.obj_hourGlass->activeSelf());
  buy.Btn_buyLightning();
  EXPECT_EQ(data().tl_lightning, 0);
  EXPECT_EQ(data().gold, 899);
  EXPECT_FALSE(screen.gameObject().activeSelf()) << "on the way to the shop";
  EXPECT_EQ(home().formHome_2->currentTab, 0);

  data().gold = 900;
  OpenStartScreen(20).Btn_clickLightning();
  buy.Btn_buyLightning();
  EXPECT_EQ(data().tl_lightning, 3);
  EXPECT_EQ(data().gold, 0);
  EXPECT_FALSE(buy.gameObject().activeSelf());
  // The start screen's cell follows the purchase at once: the badge reads 3 with no frame step and
  // no reopening in between.
  EXPECT_TRUE(screen.currentUI->lightning.tichLuy->activeSelf());
  EXPECT_EQ(screen.currentUI->lightning.txt_tichLuy->text, "3");
  EXPECT_EQ(streak().starting_lightning, 0) << "bought, not chosen yet";
}

// One case of the layout test. The layout is a pointer to member because the table is built before
// the screen is opened; the loop applies it to the screen it gets.
struct LayoutRow {
  const char* name;
  bool hard;
  bool veryHard;
  PopupWinStreak::WinStreakUI PopupWinStreak::*layout;
};

TEST_F(LevelStart, TheLevelsDifficultyPicksTheLayoutAndVeryHardWins) {
  LaunchOnHome();
  game::GameManager& central = *game::GameManager::instance;
  const LayoutRow rows[] = {
      {"default", false, false, &PopupWinStreak::defaultUI},
      {"hard", true, false, &PopupWinStreak::hardUI},
      {"very hard", false, true, &PopupWinStreak::superHardUI},
      {"both lists", true, true, &PopupWinStreak::superHardUI},
  };
  for (const LayoutRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The difficulty lists hold the displayed number, one above the index, so 21 matches the
    // screen opened for index 20. Both lists are rewritten for each row, or an entry from the row
    // before would still count.
    central.listLevelHard = row.hard ? std::vector<std::int32_t>{21} : std::vector<std::int32_t>{};
    central.listLevelVeryHard = row.veryHard ? std::vector<std::int32_t>{21} : std::vector<std::int32_t>{};
    PopupWinStreak& screen = OpenStartScreen(20);
    EXPECT_EQ(screen.currentUI, &(screen.*row.layout));
    // All three roots are compared, not just the chosen one, because a root left on from the
    // previous row would put two layouts on the screen at once.
    for (PopupWinStreak::WinStreakUI* layout : {&screen.defaultUI, &screen.hardUI, &screen.superHardUI})
      EXPECT_EQ(layout->root->activeSelf(), layout == screen.currentUI);
    EXPECT_EQ(screen.currentUI->txt_level->text, "LEVEL 21");
    EXPECT_TRUE(screen.currentUI->obj_default->activeSelf());
    EXPECT_FALSE(screen.currentUI->obj_info->activeSelf());
    screen.Btn_close();
  }
}

TEST_F(LevelStart, TheInfoLayerExplainsTheStreakAndCloseGoesBackToItFirst) {
  LaunchOnHome();
  data().winStreak = 2;
  PopupWinStreak& screen = OpenStartScreen(20);
  PopupWinStreak::WinStreakUI& ui = *screen.currentUI;
  // With a streak of 2 only entry 1 is lit, so here the entry's index is the streak minus one.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ui.obj_tools_streak_info[i]->activeSelf(), i == 1) << i;
  screen.Btn_info();
  EXPECT_TRUE(screen.showInfo);
  EXPECT_TRUE(ui.obj_info->activeSelf());
  EXPECT_FALSE(ui.obj_default->activeSelf());
  // The same call gives two results. While the info layer is up, the first close only swaps the
  // layers back and clears showInfo; the second finds it cleared and hides the popup.
  screen.Btn_close();
  EXPECT_TRUE(screen.gameObject().activeSelf()) << "back to the boosters, not closed";
  EXPECT_TRUE(ui.obj_default->activeSelf());
  EXPECT_FALSE(screen.showInfo);
  screen.Btn_close();
  EXPECT_FALSE(screen.gameObject().activeSelf());
}

// Pairs an overlay with the record flag that marks it as shown. Both are pointers to members, one
// into the record and one into the popup, so a single loop body serves both cases.
struct OverlayRow {
  const char* name;
  std::int32_t level;
  bool hard;
  bool game::SaveData::*shownFlag;
  engine::Ref<engine::GameObject> PopupWinStreak::*overlay;
};

TEST_F(LevelStart, TheHardWarningAndTheFirstStreakExplanationShowOnceHalfASecondIn) {
  LaunchOnHome();
  const OverlayRow rows[] = {
      {"hard warning", 9, true, &game::SaveData::warningHardWinStreak, &PopupWinStreak::obj_warningHard},
      {"streak explanation", 18, false, &game::SaveData::firstInfoWinStreak, &PopupWinStreak::obj_infoWinstreak},
  };
  for (const OverlayRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The hard list takes index plus one, so index 9 is entered as 10. The explanation's row
    // empties the list, which leaves the warning no hard level to react to.
    game::GameManager::instance->listLevelHard = row.hard ? std::vector<std::int32_t>{row.level + 1} : std::vector<std::int32_t>{};
    PopupWinStreak& screen = OpenStartScreen(row.level);
    engine::GameObject& overlay = *(screen.*row.overlay);
    // The record counts the overlay as shown from the moment the screen opens, while the overlay
    // itself is still waiting for its delay.
    EXPECT_TRUE(data().*row.shownFlag);
    EXPECT_FALSE(overlay.activeSelf());
    // The extra 0.05 s carries the clock past the delay, so the check does not depend on the exact
    // frame in which the wait ends.
    app->advance(PopupWinStreak::kOverlayDelay + 0.05);
    EXPECT_TRUE(overlay.activeSelf());
    // Hidden by hand, since an overlay left on would look like a second showing after the
    // reopening.
    overlay.SetActive(false);
    screen.Btn_close();
    OpenStartScreen(row.level);
    app->advance(PopupWinStreak::kOverlayDelay + 0.05);
    EXPECT_FALSE(overlay.activeSelf()) << "once";
    screen.Btn_close();
  }
}

TEST_F(LevelStart, TheCentrePanelRisesAboveTheBannerAd) {
  LaunchOnHome();
  game::MaxManager* ads = game::MaxManager::instance.get();
  ASSERT_NE(ads, nullptr);
  // The case without a banner comes second, so it also proves that the panel returns to 0 after
  // having been raised.
  for (const bool banner : {true, false}) {
    ads->isBannerShowing = banner;
    PopupWinStreak& screen = OpenStartScreen(20);
    EXPECT_FLOAT_EQ(screen.centerTrans->anchoredPosition().y, banner ? PopupWinStreak::kBannerRise : 0) << banner;
    screen.Btn_close();
  }
}

TEST_F(LevelStart, AnUnlimitedHourglassCountsDownOnTheCellAndItsEndShowsTheStock) {
  LaunchOnHome();
  // Stock and unlimited time are both present, so the cell has to choose: the time wins and hides
  // the stock, and at 0 the stock of 2 comes back.
  data().tl_hourGlass = 2;
  data().tl_hourGlass_infinity = 3;
  PopupWinStreak& screen = OpenStartScreen(20);
  game::PopupWinStreak::BoosterCell& cell = screen.currentUI->hourGlass;
  EXPECT_TRUE(cell.infinity->activeSelf());
  EXPECT_FALSE(cell.cell->activeSelf());
  EXPECT_EQ(cell.txt_infinity->text, "00:03");
  data().tl_hourGlass_infinity = 0;  // the central countdown ran out
  app->step();
  EXPECT_FALSE(cell.infinity->activeSelf());
  EXPECT_TRUE(cell.cell->activeSelf());
  EXPECT_TRUE(cell.tichLuy->activeSelf());
  EXPECT_EQ(cell.txt_tichLuy->text, "2");
}

TEST_F(LevelStart, TheHourglassCellsRefreshDropsItsChoiceAndFreeBadgeAndWithNoStockShowsTheBuyMark) {
  LaunchOnHome();
  data().tl_hourGlass = 0;
  PopupWinStreak& screen = OpenStartScreen(20);
  game::PopupWinStreak::BoosterCell& cell = screen.currentUI->hourGlass;
  // Puts the marks in the opposite of the expected state, so each check after the refresh proves a
  // change and not a leftover from the opening.
  for (auto* mark : {&cell.select, &cell.free, &cell.tichLuy}) (*mark)->SetActive(true);
  cell.plus->SetActive(false);
  screen.UpdateHourGlass();
  EXPECT_FALSE(cell.select->activeSelf()) << "nothing is chosen once the unlimited time is over";
  EXPECT_FALSE(cell.free->activeSelf());
  EXPECT_FALSE(cell.tichLuy->activeSelf());
  EXPECT_TRUE(cell.plus->activeSelf()) << "none stored: the buy mark";
}

TEST_F(LevelStart, TheFreeLightningsTutorialLiftsItsCellAndChoosingItPutsItBack) {
  LaunchOnHome();
  PopupWinStreak& screen = OpenStartScreen(10);
  engine::GameObject& cell = *screen.currentUI->lightning.cell;
  // Remembered before the delay runs out, because the tutorial then moves the cell under its own
  // panel and the last check needs the original parent.
  engine::Transform* home = cell.transform().parent();
  EXPECT_TRUE(data().hasTutFreeLightning);
  app->advance(PopupWinStreak::kOverlayDelay + 0.05);
  ASSERT_TRUE(screen.obj_tutPanel->activeSelf());
  EXPECT_TRUE(screen.obj_tut1->activeSelf());
  EXPECT_FALSE(screen.obj_tut2->activeSelf());
  EXPECT_EQ(cell.transform().parent(), &screen.obj_tutPanel->transform());
  screen.Btn_clickLightning();
  EXPECT_EQ(streak().starting_lightning, 1);
  EXPECT_FALSE(screen.obj_tutPanel->activeSelf());
  EXPECT_EQ(cell.transform().parent(), home);
}

// One refill attempt: the record before it and the values expected after it. A false stillShown
// stands for a refusal, which closes the popup and changes neither lives nor gold.
struct RefillRow {
  const char* name;
  std::int32_t life;
  std::int32_t maxLive;
  std::int32_t gold;
  std::int32_t lifeAfter;
  std::int32_t goldAfter;
  bool stillShown;
};

TEST_F(LevelStart, TheGoldRefillFillsTheLivesForNineHundred) {
  LaunchOnHome();
  // The price does not grow with the number of lives: with a maximum of 8, 1000 gold fills all
  // eight and leaves 100.
  const RefillRow rows[] = {
      {"exactly the price", 0, 5, 900, 5, 0, true},
      {"one short", 0, 5, 899, 0, 899, false},
      {"a raised maximum", 0, 8, 1000, 8, 100, true},
  };
  for (const RefillRow& row : rows) {
    SCOPED_TRACE(row.name);
    data().life = row.life;
    data().maxLive = row.maxLive;
    data().gold = row.gold;
    home().OpenPopupLife("btn_click");
    Popup_Life& popup = *home().popupLife;
    // Set before the step, as the popup picks its button from the record while frames run. With
    // the free refill still open, the free button would appear in place of the paid one.
    data().freeFillLiveToday = true;  // the day's free refill is used
    app->step();
    EXPECT_TRUE(popup.obj_noFullHasButton->activeSelf());
    EXPECT_TRUE(popup.obj_buttonNormal->activeSelf());
    EXPECT_EQ(popup.txt_plus2->text, "+" + std::to_string(row.maxLive));
    game::PopupOfferLive& offer = *popup.popupOfferLive;
    // Starts enabled, so a successful refill has to switch it off and a refused one has to leave
    // it alone.
    offer.btn_ads->interactable = true;
    popup.Btn_FillLive();
    EXPECT_EQ(data().life, row.lifeAfter);
    EXPECT_EQ(data().gold, row.goldAfter);
    EXPECT_EQ(offer.btn_ads->interactable, !row.stillShown) << "a refill leaves the lives offer's ad nothing to fill";
    EXPECT_EQ(popup.gameObject().activeSelf(), row.stillShown);
    app->step();
    if (row.stillShown) {
      EXPECT_TRUE(popup.obj_FullLife->activeSelf());
    }
    popup.gameObject().SetActive(false);
  }
}

TEST_F(LevelStart, TheLivesPopupFollowsTheLivesAndOffersTheFreeRefillOnceADay) {
  LaunchOnHome();
  Popup_Life& popup = *home().popupLife;
  data().life = 1;
  home().OpenPopupLife("btn_click");
  app->step();
  EXPECT_TRUE(popup.obj_nofullClock->activeSelf());
  EXPECT_FALSE(popup.obj_noFullHasButton->activeSelf());
  // The popup stays open while the last life goes, so the next step must swap the clock for the
  // buttons without a new opening.
  data().life = 0;
  app->step();
  ASSERT_TRUE(popup.obj_buttonFree->activeSelf()) << "a new day's free refill";
  popup.Btn_fillFree();
  EXPECT_EQ(data().life, data().maxLive);
  popup.gameObject().SetActive(false);
  data().life = 0;
  home().OpenPopupLife("btn_click");
  app->step();
  EXPECT_FALSE(popup.obj_buttonFree->activeSelf()) << "once a day";
  EXPECT_TRUE(popup.obj_buttonNormal->activeSelf());
}

TEST_F(LevelStart, WithoutInternetTimeTheLivesCounterAndTheDailyChallengeShowTheNoInternetPopup) {
  LaunchOnHome(false);
  int challenges = 0;
  // Replaces the hook that opens the challenge with a counter, so a blocked press (0) can be told
  // from one that got through (1).
  home().openDailyChallenge = [&challenges] { ++challenges; };
  data().level = 20;
  home().formHome_2->Btn_openLife();
  EXPECT_TRUE(home().popupNoInternet->activeSelf());
  EXPECT_FALSE(home().popupLife->gameObject().activeSelf());
  // Hidden again, so that its next appearance can only come from the daily challenge.
  home().popupNoInternet->SetActive(false);
  home().OpenPopupDailyChallenge();
  EXPECT_TRUE(home().popupNoInternet->activeSelf());
  EXPECT_EQ(challenges, 0);

  home().popupNoInternet->SetActive(false);
  // Storing the current real time here makes internet time count as known, and the call refused
  // above now goes through.
  game::GameManager::instance->realtimeGetInternet = app->ctx().time.realtimeSinceStartup;
  home().OpenPopupDailyChallenge();
  EXPECT_EQ(challenges, 1) << "known internet time opens the challenge";
  EXPECT_FALSE(home().popupNoInternet->activeSelf());
}

}  // namespace
}  // namespace nembrix::testing
