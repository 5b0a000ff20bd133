// The weekly treasures played on Home: the track popup starts a treasure, a
// won level's points run into the button over its 2-s count and pay the
// levels they reach through the reward popup, once, however the run ends;
// the week's end clears both tracks and the clock decides nothing alone; a
// week of daily wins plays both treasures through to a chest and the reset.

#include <filesystem>
#include <algorithm>
#include <numeric>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/popups/popup_win.h"
#include "game/progression/collection_manager.h"
#include "game/ui/cards/popup_open_card.h"
#include "game/ui/pass/popup_pass_chest.h"
#include "game/ui/pass/popup_pass_end_reward.h"
#include "game/ui/popups/load_popup_home_manager.h"
#include "game/ui/treasures/popup_earn_big_event.h"
#include "game/ui/treasures/popup_endless_treasure.h"
#include "game/ui/treasures/popup_treasure_track.h"
#include "game/ui/treasures/x2show.h"
#include "game/ui/views/fx_gold_fly.h"
#include "engine/animation/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "platform/analytics/analytics.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::BigEventTreasureManager;
using game::FormHome;
using game::TreasureKind;

class Treasures : public HomeLaunch {
 protected:
  // The ordinary ad front: the ordinary purse, and no cheat score on close.
  Treasures() { adFrontMarketing = false; }
  /// Home at level index 40 on the day `peer.date` names, its greeting done.
  FormHome& Open() {
    LaunchOnHome(true, [](game::SaveData& d) {
      d.level = 40;
      d.tutorialMasterPass = true;
      d.showEvent_crazysummer2024 = true;
    });
    return Arrived();
  }
  FormHome& Arrived() {
    FormHome& home = *game::UIManager::instance->formHome;
    EXPECT_TRUE(StepUntil(*app, [&home] { return home.arrivalChecked; }));
    app->advance(1);
    return home;
  }
  BigEventTreasureManager& treasures() { return *BigEventTreasureManager::ins; }
  game::SaveData Stored() {
    game::SaveData stored;
    EXPECT_TRUE(engine::ReadRecordJson(
        app->ctx().GetSubsystem<engine::PreferenceStore>()->GetString(game::DataManager::DATA_SAVED), stored));
    return stored;
  }
  std::size_t Sent(const char* event) {
    return app->ctx().GetSubsystem<platform::Analytics>()->EventsNamed(event).size();
  }
  /// What a kill at this moment leaves: a copy of the data directory (every save is a committed transaction).
  std::filesystem::path KillHere(const std::string& name) {
    const std::filesystem::path copy = kills.path() / name;
    std::filesystem::copy(dir.path(), copy, std::filesystem::copy_options::recursive);
    return copy;
  }
  /// The next launch after that kill, on Home.
  FormHome& LaunchAfter(const std::filesystem::path& kill) {
    app.reset();
    std::filesystem::remove_all(dir.path());
    std::filesystem::copy(kill, dir.path(), std::filesystem::copy_options::recursive);
    RelaunchOnHome();
    return Arrived();
  }
  static std::int32_t CardsDrawn(const game::SaveData& d) {
    return std::accumulate(d.status_cardCollection.begin(), d.status_cardCollection.end(), 0);
  }
  TempDir kills;
  /// Plays the next level from Home and wins it (its screws score the running treasure); Continue leads back Home.
  FormHome& PlayAndWin() {
    game::UIManager::instance->ChangeScene(game::Scene::Game);
    EXPECT_TRUE(StepUntil(*app, game::CreateLevelManager::StepReady));
    data().isNextLevel = true;
    game::LevelManager::instance->Victory();
    app->advance(game::FormGame::kWinPopupDelay + 0.6);
    auto* win = app->ctx().FindObjectOfType<game::PopupWin>();
    EXPECT_TRUE(win && win->gameObject().activeInHierarchy()) << "the win popup is up";
    if (win) win->Continue();
    // An interstitial may follow the win: the player closes it.
    EXPECT_TRUE(StepUntil(*app, [this] {
      if (auto* ads = app->ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
      return ActiveSceneOf(*app) == "Home";
    }));
    return Arrived();
  }
  /// A won level's points, then the way back to Home.
  FormHome& WinAndComeHome(TreasureKind kind, std::int32_t points) {
    treasures().Pending(kind) = points;
    ArriveOnHome(40, 39);
    return Arrived();
  }
};

TEST_F(Treasures, TheTrackPopupStartsTheTreasureOnceAndAWinsPointsPayTheLevelsTheyReach) {
  peer.date = "Mon, 12 Jan 2026 09:00:00 GMT";
  FormHome& home = Open();
  ASSERT_GT(treasures().timeLeftZidudTreasure, 0);
  EXPECT_EQ(treasures().timeLeftSpecialTreasure, 0);
  // The greeting invites to the screw treasure: its start frame shows and the treasure starts.
  game::PopupTreasureTrack& track = *home.popupZidudTreasure;
  ASSERT_TRUE(StepUntil(*app, [&track] { return track.gameObject().activeSelf(); }));
  EXPECT_TRUE(track.obj_startFrame->activeSelf());
  EXPECT_TRUE(data().zidudTreasureStarted);
  EXPECT_EQ(Sent("bigevent_start"), 1u);
  track.Btn_start();
  EXPECT_TRUE(track.obj_trackFrame->activeSelf());
  track.Btn_close();
  home.Btn_openZidudTreasure();
  EXPECT_TRUE(track.obj_trackFrame->activeSelf()) << "later openings show the track";
  EXPECT_EQ(Sent("bigevent_start"), 1u);
  track.Btn_close();

  // A win worth 25 points: the first target is 20, the level pays 50 gold.
  const std::int32_t gold = data().gold;
  FormHome& back = WinAndComeHome(TreasureKind::Zidud, 25);
  game::PopupEarnBigEvent& reward = *back.popupEarnBigEvent;
  EXPECT_TRUE(treasures().runningAnim);
  EXPECT_EQ(Stored().zidudTreasureLevel, 1) << "banked and saved before the count";
  EXPECT_EQ(Stored().zidudTreasureScore, 5);
  EXPECT_EQ(Stored().gold, gold + 50);
  EXPECT_EQ(treasures().scoreThisLevel_zidud, 0);
  EXPECT_FALSE(reward.gameObject().activeSelf()) << "the badge is still on its way";
  ASSERT_TRUE(StepUntil(*app, [&reward] { return reward.gameObject().activeSelf(); }));
  EXPECT_FALSE(reward.isChest);
  EXPECT_FALSE(reward.nhieuQua);
  EXPECT_EQ(Sent("bigevent_complete"), 1u);
  reward.Btn_close();
  reward.Btn_close();
  EXPECT_FALSE(treasures().runningAnim);
  EXPECT_EQ(data().gold, gold + 50) << "paid once";
}

TEST_F(Treasures, SeveralLevelsShowTogetherAtTheCountsEndAndAChestLevelShowsItsTiles) {
  peer.date = "Tue, 13 Jan 2026 09:00:00 GMT";
  Open();
  data().zidudTreasureStarted = true;
  // Levels 0 to 2 need 20 + 25 + 30 points.
  FormHome& home = WinAndComeHome(TreasureKind::Zidud, 80);
  game::PopupEarnBigEvent& reward = *home.popupEarnBigEvent;
  EXPECT_EQ(data().zidudTreasureLevel, 3);
  EXPECT_EQ(data().zidudTreasureScore, 5);
  app->advance(2.5);
  EXPECT_FALSE(reward.gameObject().activeSelf()) << "no popup during the count of several levels";
  ASSERT_TRUE(StepUntil(*app, [&reward] { return reward.gameObject().activeSelf(); }));
  EXPECT_TRUE(reward.nhieuQua);
  EXPECT_EQ(reward.listNhieuQua, (std::vector<std::int32_t>{0, 1, 2}));
  // Left alone, it closes itself.
  app->advance(game::PopupEarnBigEvent::kAutoCloseSeconds + 1);
  EXPECT_FALSE(reward.gameObject().activeSelf());
  EXPECT_FALSE(treasures().runningAnim);

  // The 9th level is a chest: a hammer and a 4-card pack.
  data().zidudTreasureLevel = 8;
  data().zidudTreasureScore = 0;
  const std::int32_t hammers = data().tl_hammer;
  FormHome& again = WinAndComeHome(TreasureKind::Zidud, 60);
  game::PopupEarnBigEvent& chest = *again.popupEarnBigEvent;
  ASSERT_TRUE(StepUntil(*app, [&chest] { return chest.gameObject().activeSelf(); }));
  EXPECT_TRUE(chest.isChest);
  EXPECT_EQ(chest.soLuongQua, 2);
  EXPECT_EQ(data().tl_hammer, hammers + 1);
  ASSERT_TRUE(chest.packType.has_value());
  EXPECT_EQ(*chest.packType, game::RewardChestType::packCard_4);
  ASSERT_TRUE(StepUntil(*app, [&chest] { return chest.obj_buttonClaim->activeSelf(); }));
  chest.Btn_claim();
  EXPECT_TRUE(game::CollectionManager::ins->runningAnimCard) << "the pack opens";
}

TEST_F(Treasures, AChestsCardPackIsNeitherLostNorOpenedTwiceByAKill) {
  peer.date = "Tue, 13 Jan 2026 09:00:00 GMT";
  Open();
  data().zidudTreasureStarted = true;
  data().zidudTreasureLevel = 8;
  data().zidudTreasureScore = 0;
  // The 9th level's chest holds a 4-card pack: it is kept with the level's grant.
  FormHome& home = WinAndComeHome(TreasureKind::Zidud, 60);
  const std::int32_t drawn = CardsDrawn(Stored());
  EXPECT_EQ(Stored().listPackNeedOpen, (std::vector<std::int32_t>{13}));
  const std::filesystem::path beforeClaim = KillHere("before_claim");
  game::PopupEarnBigEvent& chest = *home.popupEarnBigEvent;
  ASSERT_TRUE(StepUntil(*app, [&chest] { return chest.gameObject().activeSelf() && chest.obj_buttonClaim->activeSelf(); }));
  chest.Btn_claim();
  // The claim draws the cards, and the pack leaves the kept ones in that same save.
  EXPECT_EQ(CardsDrawn(Stored()), drawn + 4);
  EXPECT_TRUE(Stored().listPackNeedOpen.empty());
  const std::filesystem::path afterDraw = KillHere("after_draw");
  app->advance(1);
  ASSERT_TRUE(home.popupOpenCard()->gameObject().activeSelf());

  // Killed before the reward popup closed: the next launch opens the pack on Home, once.
  FormHome& next = LaunchAfter(beforeClaim);
  EXPECT_TRUE(next.popupOpenCard()->gameObject().activeSelf());
  EXPECT_EQ(CardsDrawn(Stored()), drawn + 4);
  EXPECT_TRUE(Stored().listPackNeedOpen.empty());
  FormHome& later = LaunchAfter(KillHere("after_restored_draw"));
  EXPECT_FALSE(later.popupOpenCard()->gameObject().activeSelf()) << "a pack is opened once";
  EXPECT_EQ(CardsDrawn(data()), drawn + 4);

  // Killed between the draw and the pack's close: nothing is drawn again.
  FormHome& drawnOnce = LaunchAfter(afterDraw);
  EXPECT_FALSE(drawnOnce.popupOpenCard()->gameObject().activeSelf());
  EXPECT_EQ(CardsDrawn(data()), drawn + 4);
}

TEST_F(Treasures, ARunCutShortPaysItsLevelOnceAndNothingIsPaidAgainAtTheNextLaunch) {
  peer.date = "Wed, 14 Jan 2026 09:00:00 GMT";
  Open();
  data().zidudTreasureStarted = true;
  const std::int32_t gold = data().gold;
  WinAndComeHome(TreasureKind::Zidud, 20);
  EXPECT_EQ(data().zidudTreasureLevel, 1);
  // Killed mid-run: nothing saved after the banking is needed, and the next visit finds nothing pending.
  RelaunchOnHome();
  FormHome& home = Arrived();
  EXPECT_EQ(data().zidudTreasureLevel, 1);
  EXPECT_EQ(data().zidudTreasureScore, 0);
  EXPECT_EQ(data().gold, gold + 50);
  app->advance(6);
  EXPECT_FALSE(home.popupEarnBigEvent->gameObject().activeSelf());
}

TEST_F(Treasures, TheWeeksWindowsFollowInternetTimeAndANewWeekClearsBothTracks) {
  peer.date = "Sat, 17 Jan 2026 09:00:00 GMT";
  Open();
  ASSERT_GT(treasures().timeLeftSpecialTreasure, 0);
  data().specialTreasureStarted = true;
  data().specialTreasureLevel = 4;
  data().specialTreasureScore = 2;
  const std::int32_t lastOnline = data().lastOnlineSpecialTreasure;
  // The device clock set back a week decides nothing: the week is internet time's.
  app->wallClock().Advance(-7 * 86400.0);
  treasures().CheckWhatEvent();
  EXPECT_EQ(data().specialTreasureLevel, 4);
  // Trusted time itself stepping back (a bad fetch) neither rewinds the check time nor clears the track after.
  game::GameManager& central = *game::GameManager::instance;
  const engine::DateTime known = central.datetimeInternet;
  central.datetimeInternet = known.AddDays(-7);
  treasures().CheckWhatEvent();
  EXPECT_GE(data().lastOnlineSpecialTreasure, lastOnline);
  central.datetimeInternet = known;
  treasures().CheckWhatEvent();
  EXPECT_EQ(data().specialTreasureLevel, 4) << "the running track stays";
  EXPECT_EQ(data().specialTreasureScore, 2);

  // Monday of the next week: the first screw check clears both tracks.
  central.datetimeInternet = engine::DateTime::FromCivil(2026, 1, 19, 9);
  treasures().CheckWhatEvent();
  EXPECT_GT(treasures().timeLeftZidudTreasure, 0);
  EXPECT_EQ(data().specialTreasureLevel, 0);
  EXPECT_FALSE(data().specialTreasureStarted);
}

TEST_F(Treasures, AWeekOfPlayScoresTheScrewThenTheSpecialTreasurePaysAChestAndEndsWithBothTracksCleared) {
  constexpr const char* kWeek[] = {"Mon, 12 Jan 2026 09:00:00 GMT", "Tue, 13 Jan 2026 09:00:00 GMT",
                                   "Wed, 14 Jan 2026 09:00:00 GMT", "Thu, 15 Jan 2026 09:00:00 GMT",
                                   "Fri, 16 Jan 2026 09:00:00 GMT", "Sat, 17 Jan 2026 09:00:00 GMT",
                                   "Sun, 18 Jan 2026 09:00:00 GMT"};
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE(kWeek[day]);
    peer.date = kWeek[day];
    FormHome& home = day == 0 ? Open() : LaunchAfter(KillHere("day" + std::to_string(day)));
    const bool screwDay = day < 4;
    EXPECT_EQ(treasures().timeLeftZidudTreasure > 0, screwDay);
    EXPECT_EQ(treasures().timeLeftSpecialTreasure > 0, !screwDay);
    EXPECT_EQ(home.obj_btnZidudTreasure->activeSelf(), screwDay);
    EXPECT_EQ(home.obj_btnSpecialTreasure->activeSelf(), !screwDay);
    // The first day of each treasure its invitation starts it.
    game::PopupTreasureTrack& track = screwDay ? *home.popupZidudTreasure : *home.popupSpecialTreasure;
    if (day == 0 || day == 4) {
      ASSERT_TRUE(StepUntil(*app, [&track] { return track.gameObject().activeSelf(); }));
      track.Btn_start();
      track.Btn_close();
    }
    EXPECT_TRUE(screwDay ? data().zidudTreasureStarted : data().specialTreasureStarted);
    if (day == 2) {
      // Wednesday's win is the one that passes a screw level.
      data().zidudTreasureScore = treasures().requiedScore_zidud[static_cast<std::size_t>(data().zidudTreasureLevel)] - 1;
    }
    if (day == 6) {
      // Sunday's win is the one that reaches the special track's first chest (its 6th level).
      data().specialTreasureLevel = 5;
      data().specialTreasureScore = treasures().requiedScore_special[5] - 1;
    }
    const std::int32_t level = screwDay ? data().zidudTreasureLevel : data().specialTreasureLevel;
    const std::int32_t score = screwDay ? data().zidudTreasureScore : data().specialTreasureScore;
    const std::int32_t hourglasses = data().tl_hourGlass;
    FormHome& back = PlayAndWin();
    game::PopupEarnBigEvent& reward = *back.popupEarnBigEvent;
    // The home button runs the win's points in: the reward popup opens when a level is reached, after the count.
    const bool levelReached = treasures().runningAnim;
    if (day == 2 || day == 6) {
      EXPECT_TRUE(levelReached) << "the days set just below a level reach it";
    }
    if (levelReached) {
      EXPECT_FALSE(reward.gameObject().activeSelf()) << "the count comes first";
      ASSERT_TRUE(StepUntil(*app, [&reward] { return reward.gameObject().activeSelf(); }));
      if (reward.isChest) {
        ASSERT_TRUE(StepUntil(*app, [&reward] { return reward.obj_buttonClaim->activeSelf(); }));
        reward.Btn_claim();
      } else {
        reward.Btn_close();
      }
    }
    const std::int32_t levelNow = screwDay ? data().zidudTreasureLevel : data().specialTreasureLevel;
    const std::int32_t scoreNow = screwDay ? data().zidudTreasureScore : data().specialTreasureScore;
    EXPECT_TRUE(levelNow > level || scoreNow > score) << "the won level scored";
    EXPECT_EQ(levelNow > level, levelReached);
    if (day == 6) {
      EXPECT_EQ(levelNow, 6) << "the chest level was paid";
      EXPECT_TRUE(reward.isChest);
      EXPECT_EQ(Stored().tl_hourGlass, hourglasses + 1) << "the chest's hourglass, saved";
      EXPECT_TRUE(game::CollectionManager::ins->runningAnimCard) << "its card pack opens";
    }
    EXPECT_EQ(Stored().zidudTreasureLevel, data().zidudTreasureLevel) << "saved with its pay";
  }

  // Monday: a new week clears both tracks and starts the screw treasure's days again.
  peer.date = "Mon, 19 Jan 2026 09:00:00 GMT";
  LaunchAfter(KillHere("next_monday"));
  EXPECT_GT(treasures().timeLeftZidudTreasure, 0);
  EXPECT_EQ(Stored().specialTreasureLevel, 0);
  EXPECT_FALSE(Stored().specialTreasureStarted);
  EXPECT_EQ(Stored().zidudTreasureLevel, 0);
}

TEST_F(Treasures, ASeasonEndLeftPendingIsSettledByItsPopupAndTheTreasureInvitationFollows) {
  peer.date = "Mon, 12 Jan 2026 09:00:00 GMT";
  // A season end whose unclaimed step was already stored: only the end itself is still pending.
  LaunchOnHome(true, [](game::SaveData& d) {
    d.level = 40;
    d.tutorialMasterPass = true;
    d.showEvent_crazysummer2024 = true;
    d.currentYearPass = 2026;
    d.currentMonthPass = 1;
    d.waitingEndPass = true;
    d.getUnclaimed = true;
  });
  FormHome& home = Arrived();
  auto& end = *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<game::PopupPassEndReward>();
  ASSERT_TRUE(StepUntil(*app, [&end] { return end.gameObject().activeSelf(); }));
  app->advance(2);
  EXPECT_FALSE(home.popupZidudTreasure->gameObject().activeSelf()) << "the invitation waits for the season's end";
  end.Btn_continueEndPass();
  EXPECT_FALSE(data().waitingEndPass);
  EXPECT_FALSE(Stored().waitingEndPass);
  game::PopupTreasureTrack& track = *home.popupZidudTreasure;
  ASSERT_TRUE(StepUntil(*app, [&track] { return track.gameObject().activeSelf(); }));
  EXPECT_TRUE(track.obj_startFrame->activeSelf());
}

TEST_F(Treasures, TheEndlessChainPaysFreeStepsInOrderSellsItsPackStepsAndStartsAgainEachWeek) {
  peer.date = "Mon, 12 Jan 2026 09:00:00 GMT";
  FormHome& home = Open();
  home.popupZidudTreasure->Btn_close();
  game::FormHome_2& bar = *home.formHome_2;
  ASSERT_TRUE(bar.obj_buttonEndless->activeSelf());
  bar.Btn_openEndless();
  auto& chain = *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<game::PopupEndlessTreasure>();
  ASSERT_TRUE(chain.gameObject().activeSelf());
  ASSERT_EQ(chain.activeTreasures.size(), 6u);
  auto front = [&chain]() -> game::TreasureEndless& { return *chain.activeTreasures.front(); };
  // A locked step pays nothing; the open one pays once, however often it is pressed.
  chain.activeTreasures[1]->Btn_claimFree();
  EXPECT_EQ(data().endlessIndex, 0);
  const std::int32_t gold = data().gold;
  front().Btn_claimFree();
  front().Btn_claimFree();
  EXPECT_EQ(data().endlessIndex, 1);
  EXPECT_EQ(Stored().endlessIndex, 1) << "the step and its grant are saved together";
  EXPECT_EQ(Stored().gold, gold + 50);
  app->advance(1.5);
  ASSERT_EQ(front().stepId, 1);
  EXPECT_FALSE(front().isLock);
  EXPECT_EQ(chain.activeTreasures.size(), 6u) << "the next step came in";
  front().Btn_claimFree();
  app->advance(1.5);
  // The third step adds the VIP chest's hourglass and lightning.
  const std::int32_t hourglasses = data().tl_hourGlass;
  const std::int32_t lightnings = data().tl_lightning;
  front().Btn_claimFree();
  EXPECT_EQ(data().tl_hourGlass, hourglasses + 1);
  EXPECT_EQ(data().tl_lightning, lightnings + 1);
  EXPECT_TRUE(chain.popupPassChest->gameObject().activeSelf());
  chain.popupPassChest->Btn_claim();
  app->advance(1.5);

  // The fourth is a pack step: its free press does nothing, the store's purchase takes it.
  ASSERT_EQ(front().stepId, 3);
  ASSERT_TRUE(front().treasureData.isIAP);
  front().Btn_claimFree();
  EXPECT_EQ(data().endlessIndex, 3);
  const std::int32_t beforePack = data().gold;
  front().Btn_iap();
  ASSERT_TRUE(StepUntil(*app, [this] { return data().endlessIndex == 4; }));
  EXPECT_EQ(data().gold, beforePack + 2000) << "the pack's own grant";
  EXPECT_EQ(Stored().endlessIndex, 4);

  // The next week's check starts the chain again.
  game::GameManager& central = *game::GameManager::instance;
  central.datetimeInternet = central.datetimeInternet.AddDays(7);
  central.CheckEndlessTreasureTime();
  EXPECT_EQ(data().endlessIndex, 0);
  // Trusted time stepping back does not hand the week's chain out again when it returns.
  data().endlessIndex = 5;
  central.datetimeInternet = central.datetimeInternet.AddDays(-7);
  central.CheckEndlessTreasureTime();
  central.datetimeInternet = central.datetimeInternet.AddDays(7);
  central.CheckEndlessTreasureTime();
  EXPECT_EQ(data().endlessIndex, 5);
}

game::PopupEndlessTreasure& OpenChain(FormHome& home) {
  home.popupZidudTreasure->Btn_close();
  home.formHome_2->Btn_openEndless();
  return *game::LoadPopupHomeManager::Instance()->CheckInstancePopupPrebab<game::PopupEndlessTreasure>();
}

bool AnyGoldFlying(const game::FormHome_2& bar) {
  return std::any_of(bar.fxGolds.begin(), bar.fxGolds.end(), [](const auto& fx) { return fx && fx->playing(); });
}

TEST_F(Treasures, ATakenStepsRewardsFlyOutAndItsGoldFliesIntoTheCounter) {
  peer.date = "Mon, 12 Jan 2026 09:00:00 GMT";
  FormHome& home = Open();
  game::PopupEndlessTreasure& chain = OpenChain(home);
  game::TreasureEndless& first = *chain.activeTreasures.front();
  ASSERT_FALSE(AnyGoldFlying(*home.formHome_2));
  first.Btn_claimFree();
  EXPECT_TRUE(AnyGoldFlying(*home.formHome_2)) << "the step's gold plays the home gold effect";
  app->step(3);
  ASSERT_FALSE(first.rewards_fly.empty());
  engine::UiImage& icon = *first.rewards_fly.front();
  EXPECT_TRUE(icon.gameObject().activeSelf());
  EXPECT_EQ(icon.sprite, first.rewardIcons.front()->sprite);
  // The icon outlives its step's view and leaves on its own.
  app->advance(1);
  EXPECT_FALSE(first.gameObject().activeSelf());
  EXPECT_TRUE(icon.gameObject().activeSelf());
  app->advance(2);
  EXPECT_FALSE(icon.gameObject().activeSelf());
  EXPECT_FALSE(AnyGoldFlying(*home.formHome_2));

  // A step without gold flies its icons but no gold.
  ASSERT_EQ(chain.activeTreasures.front()->stepId, 1);
  chain.activeTreasures.front()->Btn_claimFree();
  EXPECT_FALSE(AnyGoldFlying(*home.formHome_2));
}

TEST_F(Treasures, TheChainFadesTheConnectorsItNoLongerNeedsAsItShortens) {
  using game::PopupEndlessTreasure;
  struct Case {
    std::size_t onScreen;
    std::int32_t idGen;
    std::string_view state;
  };
  for (const Case c : {Case{6, 6, ""}, Case{5, 19, ""}, Case{5, 20, "anim1"}, Case{4, 20, "anim2"}, Case{3, 20, "anim3"},
                       Case{2, 20, "anim4"}, Case{1, 20, "anim5"}, Case{0, 20, ""}})
    EXPECT_EQ(PopupEndlessTreasure::ChainState(c.onScreen, c.idGen), c.state) << c.onScreen << " on screen";

  peer.date = "Mon, 12 Jan 2026 09:00:00 GMT";
  FormHome& home = Open();
  data().endlessIndex = 14;
  game::PopupEndlessTreasure& chain = OpenChain(home);
  ASSERT_EQ(chain.activeTreasures.size(), 6u);
  auto alpha = [&chain](std::size_t k) { return chain.thanhs[k]->GetComponent<engine::CanvasGroup>()->alpha; };
  chain.activeTreasures.front()->Btn_claimFree();
  app->advance(2);
  EXPECT_EQ(chain._animator->currentState(), "anim1");
  EXPECT_FLOAT_EQ(alpha(4), 0) << "five steps left need four connectors";
  EXPECT_FLOAT_EQ(alpha(3), 1);
  // Shown again, the chain starts from its own state with every connector whole.
  chain.Close();
  home.formHome_2->Btn_openEndless();
  EXPECT_FLOAT_EQ(alpha(3), 1);
  EXPECT_FALSE(chain._animator->enabled());
}

TEST_F(Treasures, TheWeeksEndClosesTheOpenEndlessChainAndStartsItAgain) {
  peer.date = "Sun, 18 Jan 2026 23:50:00 GMT";
  FormHome& home = Open();
  game::PopupEndlessTreasure& chain = OpenChain(home);
  chain.activeTreasures.front()->Btn_claimFree();
  app->advance(2);
  ASSERT_EQ(data().endlessIndex, 1);
  ASSERT_TRUE(chain.gameObject().activeSelf());
  game::GameManager& central = *game::GameManager::instance;
  central.datetimeInternet = engine::DateTime::FromCivil(2026, 1, 18, 23, 59, 57);
  central.CheckEndlessTreasureTime();
  app->advance(5);
  EXPECT_FALSE(chain.gameObject().activeSelf()) << "closed with the week";
  EXPECT_EQ(data().endlessIndex, 0);
}

TEST_F(Treasures, ThePlayButtonsBadgeShowsTheRunningTreasureUntilItIsComplete) {
  peer.date = "Mon, 12 Jan 2026 09:00:00 GMT";
  FormHome& home = Open();
  auto& badges = *home.formHome_2->obj_btnPlayNormal->GetComponent<game::x2show>();
  app->step(1);
  EXPECT_TRUE(badges.obj_zidud->activeSelf());
  EXPECT_FALSE(badges.obj_special->activeSelf()) << "the special treasure runs from Friday";
  data().zidudTreasureLevel = game::RulesOf(TreasureKind::Zidud).levels;
  app->step(1);
  EXPECT_FALSE(badges.obj_zidud->activeSelf()) << "a complete track scores no more";
}

}  // namespace
}  // namespace nembrix::testing
