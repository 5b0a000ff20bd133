// The one popup that greets a home visit: the choice, and what each road
// changes before its popup opens.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/core/save_data.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/home_session_popup.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::SessionPopup;
using game::SessionPopupInputs;

struct ChoiceRow {
  const char* name;
  SessionPopupInputs in;
  SessionPopup chosen;
};

TEST(SessionPopupChoice, OnePopupByThePassTheRacesTheRunTheTreasureAndThePack) {
  // raceEnded, waitingEndPass, sessionOffersShown, level, online, treasureStarted, hasEventPack
  const ChoiceRow rows[] = {
      {"first visit of a run", {false, false, false, 40, true, false, true}, SessionPopup::SessionStartOffers},
      {"treasure at 40", {false, false, true, 40, true, false, true}, SessionPopup::TreasureInvitation},
      {"treasure needs the network", {false, false, true, 40, false, false, false}, SessionPopup::RemoveAds},
      {"treasure started", {false, false, true, 40, true, true, true}, SessionPopup::EventPack},
      {"below the treasure level", {false, false, true, 29, true, false, false}, SessionPopup::RemoveAds},
      {"pass end at 20", {false, true, false, 20, true, false, true}, SessionPopup::None},
      {"pass end at 35, even offline", {false, true, true, 35, false, false, false}, SessionPopup::TreasureInvitation},
      {"race ended", {true, false, false, 35, true, false, true}, SessionPopup::None},
      {"race ended with a pass end", {true, true, true, 35, true, false, false}, SessionPopup::TreasureInvitation},
  };
  for (const ChoiceRow& row : rows) EXPECT_EQ(game::ChooseSessionPopup(row.in), row.chosen) << row.name;
}

class SessionPopupVisit : public HomeLaunch {
 protected:
  /// Arrives on Home again and records the popups the visit opens.
  game::FormHome_2& Arrive(std::int32_t level) {
    game::FormHome_2& bar = ArriveOnHome(level, level);
    opened.clear();
    bar.openFeature = [this](std::string_view popup) { opened.emplace_back(popup); };
    EXPECT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
    app->advance(1);
    return bar;
  }
  std::vector<std::string> opened;
};

TEST_F(SessionPopupVisit, TheRunsFirstVisitGetsTheOffersAndTheNextOneTheTreasure) {
  LaunchOnHome();
  ASSERT_TRUE(StepUntil(*app, [] { return game::HomeMenuBar()->loadDone; }));
  EXPECT_TRUE(game::GameManager::instance->showOfferSessionStart) << "the launch's own visit ran the offers";
  Arrive(40);
  EXPECT_EQ(opened, std::vector<std::string>{"ZidudTreasure"}) << "the arrival's check started Thursday's treasure";
  data().specialTreasureStarted = true;
  data().zidudTreasureStarted = true;
  data().firstInter = true;
  data().countAdsShowRemoveAds = 5;
  data().showEvent_crazysummer2024 = true;
  game::FormHome_2& bar = Arrive(40);
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(bar.popup_noAds);
  EXPECT_TRUE(bar.popup_noAds->activeSelf())
      << "the treasure started, this cycle's pack shown, the ads counter full: the remove-ads pack shows";
  EXPECT_TRUE(bar.hasNoAds);
  EXPECT_EQ(data().countAdsShowRemoveAds, 0);
}

TEST_F(SessionPopupVisit, AnOfferThatCannotShowUsesUpNothing) {
  LaunchOnHome();
  data().specialTreasureStarted = data().zidudTreasureStarted = true;
  data().firstInter = true;
  data().countAdsShowRemoveAds = 5;
  data().showEvent_crazysummer2024 = true;
  game::FormHome_2& bar = ArriveOnHome(40, 40);
  bar.popup_noAds = nullptr;
  ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
  app->advance(1);
  EXPECT_FALSE(bar.hasNoAds);
  EXPECT_EQ(data().countAdsShowRemoveAds, 5) << "the counter waits for an offer that shows";

  data().showEvent_crazysummer2024 = false;
  data().countAdsShowRemoveAds = 4;
  game::FormHome_2& next = ArriveOnHome(12, 12);
  next.obj_popupValentine = nullptr;
  ASSERT_TRUE(StepUntil(*app, [&next] { return next.loadDone; }));
  app->advance(1);
  EXPECT_FALSE(data().showEvent_crazysummer2024) << "this cycle's chance stays for a pack that shows";
}

TEST_F(SessionPopupVisit, AnAdsCounterShortOfItsCountHandsOverToTheEventPackOnceACycle) {
  LaunchOnHome();
  data().firstInter = true;
  data().countAdsShowRemoveAds = 4;
  data().showEvent_crazysummer2024 = false;
  game::FormHome_2& bar = Arrive(12);
  ASSERT_TRUE(bar.obj_popupValentine);
  EXPECT_TRUE(bar.obj_popupValentine->activeSelf());
  EXPECT_TRUE(data().showEvent_crazysummer2024);
  EXPECT_EQ(data().countAdsShowRemoveAds, 4);
  EXPECT_FALSE(Arrive(12).obj_popupValentine->activeSelf()) << "once a cycle";
  data().showEvent_crazysummer2024 = false;
  EXPECT_FALSE(Arrive(9).obj_popupValentine->activeSelf()) << "not below level index 10";
}

}  // namespace
}  // namespace nembrix::testing
