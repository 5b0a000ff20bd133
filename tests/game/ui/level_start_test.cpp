// The road into a level from Home: the level start screen with its starting
// boosters and free offers, the one life gate, and the lives popup with its
// refill.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "game/events/win_streak_manager.h"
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

class LevelStart : public HomeLaunch {
 protected:
  game::FormHome& home() { return *game::UIManager::instance->formHome; }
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
  EXPECT_TRUE(screen.lightning.free->activeSelf());
  EXPECT_TRUE(screen.hourGlass.lock->activeSelf()) << "the hourglass comes at level index 12";
  const std::int32_t stock = data().tl_lightning;
  screen.Btn_clickLightning();
  EXPECT_EQ(streak().starting_lightning, 1);
  screen.Btn_startGame();
  EXPECT_FALSE(data().free_lightning);
  EXPECT_EQ(data().tl_lightning, stock);
  EXPECT_EQ(streak().starting_lightning, 1) << "the level scene plays it";

  screen.gameObject().SetActive(false);
  data().free_lightning = true;
  PopupWinStreak& later = OpenStartScreen(11);
  EXPECT_FALSE(data().free_lightning) << "never used, the offer still ends";
  EXPECT_FALSE(later.lightning.free->activeSelf());
}

TEST_F(LevelStart, AChosenBoosterSpendsOneFromStockAndUnlimitedTimeChoosesByItself) {
  LaunchOnHome();
  data().tl_lightning = 3;
  data().tl_hourGlass = 0;
  data().tl_hourGlass_infinity = 600;
  PopupWinStreak& screen = OpenStartScreen(20);
  EXPECT_TRUE(screen.hourGlass.infinity->activeSelf());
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
  EXPECT_EQ(streak().starting_lightning, 0);
  EXPECT_EQ(data().tl_lightning, 3);
}

TEST_F(LevelStart, WithoutLivesStartOpensTheLivesPopupFromStartGameAndSpendsNothing) {
  LaunchOnHome();
  data().life = 0;
  data().tl_live = 0;
  data().tl_lightning = 3;
  PopupWinStreak& screen = OpenStartScreen(20);
  screen.Btn_clickLightning();
  screen.Btn_startGame();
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
  data().gold = 899;
  PopupWinStreak& screen = OpenStartScreen(20);
  EXPECT_TRUE(screen.lightning.plus->activeSelf());
  screen.Btn_clickLightning();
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
  EXPECT_TRUE(screen.lightning.tichLuy->activeSelf());
  EXPECT_EQ(screen.lightning.txt_tichLuy->text, "3");
  EXPECT_EQ(streak().starting_lightning, 0) << "bought, not chosen yet";
}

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
    data().freeFillLiveToday = true;  // the day's free refill is used
    app->step();
    EXPECT_TRUE(popup.obj_noFullHasButton->activeSelf());
    EXPECT_TRUE(popup.obj_buttonNormal->activeSelf());
    popup.Btn_FillLive();
    EXPECT_EQ(data().life, row.lifeAfter);
    EXPECT_EQ(data().gold, row.goldAfter);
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
  home().openDailyChallenge = [&challenges] { ++challenges; };
  data().level = 20;
  home().formHome_2->Btn_openLife();
  EXPECT_TRUE(home().popupNoInternet->activeSelf());
  EXPECT_FALSE(home().popupLife->gameObject().activeSelf());
  home().popupNoInternet->SetActive(false);
  home().OpenPopupDailyChallenge();
  EXPECT_TRUE(home().popupNoInternet->activeSelf());
  EXPECT_EQ(challenges, 0);

  home().popupNoInternet->SetActive(false);
  game::GameManager::instance->realtimeGetInternet = app->ctx().time.realtimeSinceStartup;
  home().OpenPopupDailyChallenge();
  EXPECT_EQ(challenges, 1) << "known internet time opens the challenge";
  EXPECT_FALSE(home().popupNoInternet->activeSelf());
}

}  // namespace
}  // namespace nembrix::testing
