// The one popup that greets a home visit: the choice, and what each road
// changes before its popup opens.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/core/save_data.h"
#include "game/events/event_space_mission_manager.h"
#include "game/events/sky_race_manager.h"
#include "game/ui/pass/popup_master_pass.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/home_session_popup.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::SessionPopup;
using game::SessionPopupInputs;

// The inputs are filled by position, so a new or moved field in SessionPopupInputs changes what
// the rows mean.
struct ChoiceRow {
  const char* name;
  SessionPopupInputs in;
  SessionPopup chosen;
};

// Calls the choice directly, without launching the app. A waiting pass end outranks an ended race:
// with both set, level 35 still gets the treasure, while an ended race alone gives None. The pass
// end also skips the network check, but not the level: at 20 it gives None.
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

// Popups reach the tests by two roads: those opened through openFeature are recorded by name in
// opened, while the remove-ads and event packs are seen by their objects being active.
class SessionPopupVisit : public HomeLaunch {
 protected:
  /// Arrives on Home again and records the popups the visit opens.
  game::FormHome_2& Arrive(std::int32_t level) {
    game::FormHome_2& bar = ArriveOnHome(level, level);
    opened.clear();
    // Set after ArriveOnHome, because the bar is new with each arrival, and before loadDone, so
    // that no popup of this visit is missed. It replaces the bar's own callback, so the named
    // popup is recorded.
    bar.openFeature = [this](std::string_view popup) { opened.emplace_back(popup); };
    EXPECT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
    // The popup opens some time after loadDone, so the visit gets one more second.
    app->advance(1);
    return bar;
  }
  std::vector<std::string> opened;
};

TEST_F(SessionPopupVisit, TheRunsFirstVisitGetsTheOffersAndTheNextOneTheTreasure) {
  LaunchOnHome();
  // The launch's own visit must finish first: it uses up the session offers, which makes the next
  // arrival the second visit.
  ASSERT_TRUE(StepUntil(*app, [] { return game::HomeMenuBar()->loadDone; }));
  EXPECT_TRUE(game::GameManager::instance->showOfferSessionStart) << "the launch's own visit ran the offers";
  Arrive(40);
  EXPECT_EQ(opened, std::vector<std::string>{"ZidudTreasure"}) << "the arrival's check started Thursday's treasure";
  // With the treasure started, the pack shown and the counter at 5, the remove-ads pack is the one
  // left to show.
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
  // The same record as a visit that shows the remove-ads pack, so the missing popup is the only
  // reason it does not come.
  data().specialTreasureStarted = data().zidudTreasureStarted = true;
  data().firstInter = true;
  data().countAdsShowRemoveAds = 5;
  data().showEvent_crazysummer2024 = true;
  // Uses ArriveOnHome directly because Arrive would wait for loadDone, and the popup has to be
  // taken away before that.
  game::FormHome_2& bar = ArriveOnHome(40, 40);
  bar.popup_noAds = nullptr;
  ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
  app->advance(1);
  EXPECT_FALSE(bar.hasNoAds);
  EXPECT_EQ(data().countAdsShowRemoveAds, 5) << "the counter waits for an offer that shows";

  // The second half turns to the event pack: a counter of 4 is short of 5, and level 12 is high
  // enough for the pack.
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
  // The first arrival set the shown flag, so the same level and counter now open nothing.
  EXPECT_FALSE(Arrive(12).obj_popupValentine->activeSelf()) << "once a cycle";
  // Clearing the flag leaves the level as the only thing that can stop the pack at 9.
  data().showEvent_crazysummer2024 = false;
  EXPECT_FALSE(Arrive(9).obj_popupValentine->activeSelf()) << "not below level index 10";
}

// Each chain opens its popup only once what plays before it is done: the pass's wood popup, the races' wins flying
// to their buttons, and (for the treasure) the pass screen.
enum class Chain { Treasure, RemoveAds, EventPack };
// The things a popup may have to wait for; SetHold switches them on and off.
enum class Hold { WoodPopup, ZivArevWins, DozurEvezoriWins, PassScreen };

struct HoldRow {
  const char* name;
  Chain chain;
  Hold hold;
};

class SessionPopupWaits : public SessionPopupVisit {
 protected:
  // Sets the record so that one chain is chosen and returns the level to arrive at. RemoveAds gets
  // a started treasure, a full counter of 5 and a shown pack; EventPack gets a counter of 4, an
  // unshown pack and level 12, which is below the treasure's level.
  std::int32_t Arrange(Chain chain) {
    game::SaveData& d = data();
    d.zidudTreasureStarted = d.specialTreasureStarted = chain != Chain::Treasure;
    d.firstInter = true;
    d.countAdsShowRemoveAds = chain == Chain::RemoveAds ? 5 : 4;
    d.showEvent_crazysummer2024 = chain != Chain::EventPack;
    return chain == Chain::EventPack ? 12 : 40;
  }
  bool Opened(Chain chain, const game::FormHome_2& bar) const {
    switch (chain) {
      // Compares the whole list, so a second popup opened beside the treasure fails too.
      case Chain::Treasure: return opened == std::vector<std::string>{"ZidudTreasure"};
      case Chain::RemoveAds: return bar.popup_noAds->activeSelf();
      case Chain::EventPack: return bar.obj_popupValentine->activeSelf();
    }
    return false;
  }
  // Puts the game in the state each wait looks at: a flag on the bar, two points waiting in a
  // race's data, or the pass screen really active. Off restores the idle state, so the next row
  // starts without a hold.
  static void SetHold(Hold hold, bool on, game::FormHome_2& bar) {
    switch (hold) {
      case Hold::WoodPopup: bar.animMasterPass = on; break;
      case Hold::ZivArevWins: game::SkyRaceManager::instance->skyRaceSaveData.waitingPoint = on ? 2 : 0; break;
      case Hold::DozurEvezoriWins:
        game::EventSpaceMissionManager::instance->spaceMissionSeasonData.waitingPoint = on ? 2 : 0;
        break;
      case Hold::PassScreen:
        game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<game::PopupMasterPass>()->gameObject().SetActive(on);
        break;
    }
  }
};

TEST_F(SessionPopupWaits, EachChainWaitsForThePassAndTheRacesBeforeItsPopup) {
  const HoldRow rows[] = {
      {"treasure after the wood popup", Chain::Treasure, Hold::WoodPopup},
      {"treasure after the Ziv Arev's wins", Chain::Treasure, Hold::ZivArevWins},
      {"treasure after the Dozur Evezori's wins", Chain::Treasure, Hold::DozurEvezoriWins},
      {"treasure after the pass screen", Chain::Treasure, Hold::PassScreen},
      {"remove-ads after the wood popup", Chain::RemoveAds, Hold::WoodPopup},
      {"remove-ads after the Ziv Arev's wins", Chain::RemoveAds, Hold::ZivArevWins},
      {"remove-ads after the Dozur Evezori's wins", Chain::RemoveAds, Hold::DozurEvezoriWins},
      {"event pack after the wood popup", Chain::EventPack, Hold::WoodPopup},
  };
  LaunchOnHome();
  ASSERT_TRUE(StepUntil(*app, [] { return game::HomeMenuBar()->loadDone; }));
  for (const HoldRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::int32_t level = Arrange(row.chain);
    game::FormHome_2& bar = ArriveOnHome(level, level);
    opened.clear();
    bar.openFeature = [this](std::string_view popup) { opened.emplace_back(popup); };
    ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
    // Follows loadDone with no time between, so the hold is in place before the chain can open its
    // popup.
    SetHold(row.hold, true, bar);
    // Three seconds held against one after release: the popup would have had ample time to open,
    // so it was stopped and not merely late.
    app->advance(3);
    EXPECT_FALSE(Opened(row.chain, bar)) << "held";
    SetHold(row.hold, false, bar);
    app->advance(1);
    EXPECT_TRUE(Opened(row.chain, bar)) << "released";
  }
}

}  // namespace
}  // namespace nembrix::testing
