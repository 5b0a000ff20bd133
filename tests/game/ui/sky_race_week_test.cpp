// A Ziv Arev week played by script on the seeded source and stepped time:
// joined from Home on Friday evening, ten levels won that evening (the last
// one banked at the next launch), the board open as the window closes on
// Sunday night, and the first place's prize paid once through the claim
// popup. The gallery draws the same views.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/ui/game_helper.h"
#include "game/ui/kit/rounded_box.h"
#include "platform/ads/ads.h"
#include "game/ui/popups/popup_claim_item_control.h"
#include "game/ui/views/home_button_sky_race_ui.h"
#include "game/ui/views/popup_sky_race_detail.h"
#include "game/ui/views/popup_sky_race_lose.h"
#include "game/ui/views/popup_sky_race_start.h"
#include "game/ui/views/sky_race_line_ui.h"
#include "platform/analytics/analytics.h"
#include "tests/game/ui/race_launch.h"

namespace nembrix::testing {
namespace {

using game::EventStatus;

class SkyRaceWeek : public ::testing::Test {
 protected:
  /// A press and release on the centre of `object` as a player's finger would, then a few frames.
  void Tap(engine::GameObject& object) {
    const engine::ScreenRect r = engine::RequireRectTransform(object).screenRect();
    launch.app->ctx().GetSubsystem<engine::Input>()->InjectTap({r.x + r.width / 2, r.y + r.height / 2});
    launch.app->step(3);
  }
  void CloseOpeningAd() {
    if (auto* ads = launch.app->ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  }
  game::HomeButtonSkyRaceUI& ButtonShown() {
    EXPECT_TRUE(StepUntil(*launch.app, [] {
      auto* button = game::HomeButtonSkyRaceUI::instance.get();
      return button && button->contentObj->activeInHierarchy() && !button->lblTime->text.empty();
    }));
    return *game::HomeButtonSkyRaceUI::instance;
  }
  game::SkyRaceSaveDataModel Stored() {
    game::SkyRaceSaveDataModel stored;
    EXPECT_TRUE(engine::ReadRecordJson(
        launch.app->ctx().GetSubsystem<engine::PreferenceStore>()->GetString(game::SkyRaceManager::SAVE_SKY_RACE_DATA),
        stored));
    return stored;
  }
  RaceLaunch launch;
};

TEST_F(SkyRaceWeek, JoinedOnFridayFinishedThatEveningAndPaidOnceAsTheWindowClosesOnSunday) {
  // Friday: the player goes from the first level to Home, where the race waits to be joined.
  launch.Launch("Fri, 16 Jan 2026 18:05:00 GMT");
  ASSERT_TRUE(launch.ReachHomeWithRace());
  CloseOpeningAd();
  game::HomeButtonSkyRaceUI& button = ButtonShown();
  launch.app->advance(2);  // the cover opens
  EXPECT_EQ(launch.sky().skyRaceSaveData.eventStatus, EventStatus::NotJoined);

  engine::Context& ctx = launch.app->ctx();
  Tap(button.imgBg->gameObject());
  ASSERT_TRUE(StepUntil(*launch.app, [&ctx] { return ctx.FindObjectOfType<game::PopupSkyRaceStart>() != nullptr; }));
  launch.app->advance(0.5);
  ctx.FindObjectOfType<game::PopupSkyRaceStart>()->StartEvent();
  ASSERT_TRUE(StepUntil(*launch.app, [] {
    return game::PopupSkyRaceDetail::Exists() && game::PopupSkyRaceDetail::instance->isInit;
  }));
  EXPECT_EQ(Stored().eventStatus, EventStatus::InProgress) << "joined and stored";
  launch.app->advance(1);
  game::PopupSkyRaceDetail::instance->CloseAction();
  launch.app->advance(1);

  // That evening ten levels are won; nine are banked on Home, the player quits before the tenth is.
  game::SkyRaceManager& race = launch.sky();
  for (int level = 0; level < 9; ++level) race.AddPoint(1);  // what a won level tells the race
  button.AddPoint();
  launch.app->advance(2);
  EXPECT_EQ(race.GetCurrentPlayer()->rankPoint, 9);
  race.AddPoint(1);
  EXPECT_EQ(Stored().waitingPoint, 1);

  // Sunday night: the launch banks the last win and finishes the player; the board opens on the ended race.
  launch.Launch("Sun, 18 Jan 2026 23:59:40 GMT");
  ASSERT_TRUE(launch.ReachHomeWithRace());
  CloseOpeningAd();
  game::SkyRaceManager& sunday = launch.sky();
  const game::SpaceMissionPlayerData& player = *sunday.GetCurrentPlayer();
  EXPECT_EQ(player.rankPoint, 10);
  EXPECT_EQ(player.eventStatus, EventStatus::Finished) << "banked at launch, and marked";
  ASSERT_LT(player.rank, 4) << "the seeded opponents leave the player a prize place";
  ASSERT_TRUE(StepUntil(*launch.app, [] { return game::PopupSkyRaceLose::Exists(); }));
  launch.app->advance(1);
  game::PopupSkyRaceLose::instance->CloseAction();
  game::PopupSkyRaceDetail& board = *game::PopupSkyRaceDetail::instance;
  game::SkyRaceLineUI* lane = nullptr;
  for (auto& l : board.listLineRace)
    if (l.exists() && l->gameObject().activeSelf() && l->GetPlayerData() && l->GetPlayerData()->IsPlayer()) lane = l.get();
  ASSERT_NE(lane, nullptr);
  ASSERT_TRUE(StepUntil(*launch.app, [lane] { return lane->prizeButton->interactable && !game::PopupSkyRaceLose::Exists(); }));
  // The window closes while the board is open.
  ASSERT_TRUE(StepUntil(*launch.app, [&sunday] { return sunday.GetRemainTime().TotalSeconds() < 0; }));
  // The board's count reaches zero: the race is over again, and so says the end popup; the prize still waits.
  ASSERT_TRUE(StepUntil(*launch.app, [] { return game::PopupSkyRaceLose::Exists(); }));
  EXPECT_EQ(board.lblTime->text, game::GameHelper::StringTime(0));
  launch.app->advance(1);
  game::PopupSkyRaceLose::instance->CloseAction();
  ASSERT_TRUE(StepUntil(*launch.app, [] { return !game::PopupSkyRaceLose::Exists(); }));
  EXPECT_EQ(launch.sky().GetCurrentPlayer()->rankPoint, 10);

  game::SaveData& data = *game::DataManager::LiveData();
  const game::SkyRacePrizeModel& prize = *sunday.SkyRaceAssetData().PrizeOf(player.rank);
  std::int32_t prizeGold = 0;
  for (const auto& item : prize.winPrizeItems)
    if (item.bonusItemTypes == game::RewardType::COIN) prizeGold += item.itemValue1;
  const std::int32_t gold = data.gold;
  Tap(lane->prizeButton->gameObject());
  Tap(lane->prizeButton->gameObject());
  EXPECT_EQ(data.gold, gold + prizeGold) << "paid once";
  game::PopupClaimItemControl& claim = *game::PopupClaimItemControl::instance;
  ASSERT_TRUE(StepUntil(*launch.app, [&claim] { return claim.btnClose->gameObject().activeSelf(); }));
  launch.app->advance(0.5);
  const auto completes = launch.app->ctx().GetSubsystem<platform::Analytics>()->EventsNamed("Sky_Race_complete");
  EXPECT_EQ(completes.size(), 1u);
  Tap(claim.btnClose->gameObject());
  launch.app->advance(1);
  EXPECT_FALSE(game::PopupSkyRaceDetail::Exists());
  EXPECT_EQ(Stored().eventStatus, EventStatus::NotJoined) << "a fresh season waits";
  EXPECT_EQ(data.gold, gold + prizeGold);
  EXPECT_LT(launch.sky().GetRemainTime().TotalSeconds(), 0) << "the week is over: nothing more to join";
}

}  // namespace
}  // namespace nembrix::testing
