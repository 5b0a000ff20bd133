// Ziv Arev's board: its countdown, the end of the race window, the end
// popup's close, the prize claim and the invitation that opens it.

#include "game/ui/views/popup_sky_race_detail.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/ui/game_helper.h"
#include "game/ui/popups/popup_claim_item_control.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scenes.h"
#include "game/ui/views/home_button_sky_race_ui.h"
#include "game/ui/views/popup_sky_race_lose.h"
#include "game/ui/views/popup_sky_race_start.h"
#include "game/ui/views/sky_race_line_ui.h"
#include "game/ui/views/sky_race_popups.h"
#include "platform/analytics/analytics.h"
#include "tests/game/events/race_fixture.h"

namespace nembrix::testing {
namespace {

using game::EventStatus;
using game::PopupSkyRaceDetail;

// The limits are exclusive: exactly 86400 seconds already steps by the minute and 86401 still by
// the hour, and exactly 3600 steps by the second while 3601 steps by the minute. At zero the step
// stays 1 rather than dropping to 0.
TEST(SkyRaceBoard, TheCountdownStepsByTheHourMinuteOrSecondItStartsWith) {
  const struct {
    std::int32_t left;
    std::int32_t step;
  } cases[] = {{100000, 3600}, {86401, 3600}, {86400, 60}, {5000, 60}, {3601, 60}, {3600, 1}, {3000, 1}, {0, 1}};
  for (const auto& c : cases) EXPECT_EQ(PopupSkyRaceDetail::CountdownStep(c.left), c.step) << c.left;
}

// The position is a straight share of the line: 3 of 10 points between x 100 and x 200 gives 100 +
// 100 * 3 / 10 = 130. A target of 0 must leave the ship at the start instead of dividing by zero.
TEST(SkyRaceBoard, AShipStandsAtItsShareOfTheWay) {
  const engine::Vec3 at = game::SkyRaceLineUI::ProgressPosition({100, 0, 0}, {200, 0, 0}, 3, 10);
  EXPECT_FLOAT_EQ(at.x, 130);
  EXPECT_FLOAT_EQ(game::SkyRaceLineUI::ProgressPosition({100, 0, 0}, {200, 0, 0}, 3, 0).x, 100) << "no finish line";
}

// The managers with the home popup controller, the season set up by the test before the board opens.
class SkyRaceBoardFlow : public ::testing::Test {
 protected:
  // The date goes in through the constructor because the race's clock has to be chosen before
  // SetUp boots the game; a derived fixture passes another moment.
  explicit SkyRaceBoardFlow(const char* date = kSaturdayNoon) : race(date) {}
  void SetUp() override {
    ASSERT_TRUE(race.Boot());
    game::AddScenePopups(race.s->t.ctx(), game::Scene::Home);
  }
  game::SkyRaceManager& sky() { return race.sky(); }
  /// The player finished at `points`, the season still running.
  void PlayerAt(std::int32_t points, EventStatus row) {
    // The season is put in the running state by hand, without the invitation. The player's own row
    // has a separate status, so a test can give a player who has the points but is not marked as
    // finished.
    sky().skyRaceSaveData.eventStatus = EventStatus::InProgress;
    game::SpaceMissionPlayerData& player = *sky().GetCurrentPlayer();
    player.rankPoint = points;
    player.eventStatus = row;
    // Ranks are worked out after the points change and before the save, so that the stored record
    // and the live one agree on the player's place.
    sky().UpdateRank();
    sky().SaveData();
  }
  PopupSkyRaceDetail& OpenBoard() {
    EXPECT_TRUE(game::ShowSkyRaceBoard(race.s->t.ctx()));
    return BoardReady();
  }
  PopupSkyRaceDetail& BoardReady() {
    // The popup can exist before it has finished setting itself up, so the wait is for isInit too.
    // EXPECT is used because gtest's fatal assertions need a function that returns void.
    EXPECT_TRUE(StepUntil(race.s->t, [] { return PopupSkyRaceDetail::Exists() && PopupSkyRaceDetail::instance->isInit; }));
    return *PopupSkyRaceDetail::instance;
  }
  game::SkyRaceSaveDataModel Stored() {
    // Reads the record back from the store instead of the manager's live data, so a test can tell
    // what was really saved from what is merely in memory.
    game::SkyRaceSaveDataModel stored;
    EXPECT_TRUE(engine::ReadRecordJson(race.Stored(game::SkyRaceManager::SAVE_SKY_RACE_DATA), stored));
    return stored;
  }
  game::SkyRaceLineUI* PlayerLane(PopupSkyRaceDetail& board) {
    // The list may hold lanes that are gone, hidden or without a row, so these are ruled out
    // before the row is asked whether it is the player's. The result is null when no lane matches.
    for (auto& lane : board.listLineRace)
      if (lane.exists() && lane->gameObject().activeSelf() && lane->GetPlayerData() && lane->GetPlayerData()->IsPlayer())
        return lane.get();
    return nullptr;
  }
  RaceStart race;
};

class SkyRaceBoardAtWindowEnd : public SkyRaceBoardFlow {
 protected:
  // Twenty seconds before midnight, so the board opens on a running race and its countdown can be
  // stepped to zero.
  SkyRaceBoardAtWindowEnd() : SkyRaceBoardFlow("Sun, 18 Jan 2026 23:59:40 GMT") {}
};

// The store and the memory are meant to differ at the end: the season is saved as RewardClaimed
// when the count reaches zero, and the end check then marks the live data Finished without saving
// that. Saving again after the check would break the first expectation.
TEST_F(SkyRaceBoardAtWindowEnd, AtZeroTheSeasonIsClosedSavedAndTheEndPopupOpens) {
  PlayerAt(3, EventStatus::InProgress);
  // These two preconditions make sure that the popup seen later comes from the countdown and not
  // from a race that was over before the board opened.
  ASSERT_FALSE(sky().IsEndRace());
  ASSERT_GT(sky().GetRemainTime().TotalSeconds(), 0);
  PopupSkyRaceDetail& board = OpenBoard();
  EXPECT_FALSE(game::PopupSkyRaceLose::Exists()) << "the race still runs";
  ASSERT_TRUE(StepUntil(race.s->t, [] { return game::PopupSkyRaceLose::Exists(); }));
  EXPECT_EQ(Stored().eventStatus, EventStatus::RewardClaimed) << "saved when the count reached zero";
  EXPECT_EQ(sky().skyRaceSaveData.eventStatus, EventStatus::Finished) << "the end check's mark, in memory";
  EXPECT_EQ(board.lblTime->text, game::GameHelper::StringTime(0));
  race.s->t.advance(1);
  EXPECT_EQ(game::PopupSkyRaceLose::instance->lblDes->text,
            "Ziv Arev has ended, your rank is <color=orange>" + std::to_string(sky().GetCurrentPlayer()->rank) +
                "</color>");
}

TEST_F(SkyRaceBoardFlow, TheFirstFrameShowsEveryRowsNamePlaceAndPoints) {
  PlayerAt(3, EventStatus::InProgress);
  // OpenBoard is avoided here because it steps until the board is ready, which would hide labels
  // that are still blank in the first frame.
  ASSERT_TRUE(game::ShowSkyRaceBoard(race.s->t.ctx()));
  race.s->t.step();  // the first frame the board is drawn in
  ASSERT_TRUE(PopupSkyRaceDetail::Exists());
  // Rank labels go into a set, where a repeated place collapses into one entry; a size equal to
  // the number of lanes shown therefore proves that no two share a place.
  std::set<std::string> places;
  std::size_t shown = 0;
  for (auto& lane : PopupSkyRaceDetail::instance->listLineRace) {
    if (!lane.exists() || !lane->gameObject().activeSelf()) continue;
    const game::SpaceMissionPlayerData* row = lane->GetPlayerData();
    ASSERT_NE(row, nullptr);
    ++shown;
    EXPECT_EQ(lane->lblName->text, row->name);
    EXPECT_FALSE(row->name.empty());
    EXPECT_EQ(lane->lblCurPoint->text, std::to_string(row->rankPoint)) << row->name;
    places.insert(lane->lblRank->text);
  }
  EXPECT_EQ(shown, sky().skyRaceSaveData.listPlayerdata.size());
  EXPECT_EQ(places.size(), shown) << "every row has its own place";
  EXPECT_FALSE(PopupSkyRaceDetail::instance->lblDes->text.empty());
}

TEST_F(SkyRaceBoardFlow, ClosingTheEndPopupKeepsAFinisherInAPrizePlaceElseStartsTheNextSeason) {
  const struct {
    const char* what;
    std::int32_t points;
    EventStatus row;
    bool keeps;
  } cases[] = {
      {"finished first", 10, EventStatus::Finished, true},
      {"at the finish line but not marked", 10, EventStatus::InProgress, true},
  };
  // Both cases stand at ten points and differ in the row's status, so the second shows that
  // reaching the finish line is enough to keep the prize. The season number is taken before the
  // board opens and must be the same after the popup closes.
  for (const auto& c : cases) {
    PlayerAt(c.points, c.row);
    const std::int32_t season = sky().skyRaceSaveData.season;
    OpenBoard();
    ASSERT_TRUE(StepUntil(race.s->t, [] { return game::PopupSkyRaceLose::Exists(); })) << c.what;
    race.s->t.advance(1);
    game::PopupSkyRaceLose::instance->CloseAction();
    race.s->t.advance(1);
    EXPECT_EQ(sky().GetCurrentPlayer()->rankPoint, c.points) << c.what << ": the prize waits on the board";
    EXPECT_EQ(sky().skyRaceSaveData.season, season) << c.what;
    EXPECT_TRUE(PopupSkyRaceDetail::Exists()) << c.what;
    // The board is closed so that the next case opens a fresh one, with the season set up again by
    // PlayerAt.
    PopupSkyRaceDetail::instance->CloseAction();
    race.s->t.advance(1);
  }
}

TEST_F(SkyRaceBoardFlow, ClosingTheEndPopupOutsideThePrizesStartsANewSeasonAndClosesTheBoard) {
  PlayerAt(4, EventStatus::InProgress);
  // SetLose followed by a new ranking leaves the player fourth, the first place without a prize,
  // which the assertion below confirms before the board is opened.
  sky().SetLose();
  sky().UpdateRank();
  ASSERT_EQ(sky().GetCurrentPlayer()->rank, 4);
  OpenBoard();
  ASSERT_TRUE(StepUntil(race.s->t, [] { return game::PopupSkyRaceLose::Exists(); }));
  race.s->t.advance(1);
  game::PopupSkyRaceLose::instance->CloseAction();
  race.s->t.advance(1);
  EXPECT_FALSE(PopupSkyRaceDetail::Exists());
  // Read from the store, so the reset to an unjoined season with zero points must have been saved
  // and not just made in memory.
  EXPECT_EQ(Stored().eventStatus, EventStatus::NotJoined);
  EXPECT_EQ(Stored().listPlayerdata[0].rankPoint, 0);
}

TEST_F(SkyRaceBoardFlow, TheFirstPlacePrizeIsPaidOnceOnADoublePressAndTheNextSeasonBegins) {
  PlayerAt(10, EventStatus::Finished);
  ASSERT_EQ(sky().GetCurrentPlayer()->rank, 1);
  PopupSkyRaceDetail& board = OpenBoard();
  ASSERT_TRUE(StepUntil(race.s->t, [] { return game::PopupSkyRaceLose::Exists(); }));
  race.s->t.advance(1);
  game::SkyRaceLineUI* lane = PlayerLane(board);
  ASSERT_NE(lane, nullptr);
  // The claim is called directly, past the button, to show that the lane itself refuses it while
  // the end popup is open.
  lane->ShowListBonusItem();
  EXPECT_FALSE(lane->isClaimItem) << "nothing while the end popup is open";
  game::PopupSkyRaceLose::instance->CloseAction();
  ASSERT_TRUE(StepUntil(race.s->t, [lane] { return lane->prizeButton->interactable && !game::PopupSkyRaceLose::Exists(); }));
  game::SaveData& data = *game::DataManager::LiveData();
  // Balances are noted before the press, since the checks are on the difference: 300 gold and 2
  // hammers, once.
  const std::int32_t gold = data.gold;
  const std::int32_t hammers = data.tl_hammer;
  // Both presses come with no frame between them, so the guard against a second payment has to
  // take effect inside the first call and cannot wait for an animation or the claim popup.
  lane->prizeButton->onClick.Invoke();
  lane->prizeButton->onClick.Invoke();
  EXPECT_EQ(data.gold, gold + 300);
  EXPECT_EQ(data.tl_hammer, hammers + 2);
  EXPECT_EQ(race.s->t.ctx().FindObjectsOfType<game::PopupClaimItemControl>().size(), 1u);
  EXPECT_EQ(race.s->t.ctx().GetSubsystem<platform::Analytics>()->EventsNamed("Sky_Race_complete").size(), 1u);
  const game::SkyRaceSaveDataModel next = Stored();
  EXPECT_EQ(next.eventStatus, EventStatus::NotJoined) << "the next season begins at once";
  EXPECT_EQ(next.listPlayerdata[0].rankPoint, 0);

  game::PopupClaimItemControl& claim = *game::PopupClaimItemControl::instance;
  // The claim popup shows its close button some time after opening, so the test waits for it. The
  // gold is compared again at the end because closing must not pay a second time.
  ASSERT_TRUE(StepUntil(race.s->t, [&claim] { return claim.btnClose->gameObject().activeSelf(); }));
  claim.CloseAction();
  race.s->t.advance(1);
  EXPECT_FALSE(PopupSkyRaceDetail::Exists()) << "the board closes with the claim";
  EXPECT_EQ(data.gold, gold + 300);
}

TEST_F(SkyRaceBoardFlow, ARefusedClaimKeepsTheSeasonAndItsPrizeForTheNextPress) {
  // The first prize is replaced by lives alone, so whether the claim succeeds depends on internet
  // time being known.
  sky().skyRaceAssetData.skyRaceDataModel.listWinPrize = {{1, {{game::RewardType::LIVE, 30}}}};
  PlayerAt(10, EventStatus::Finished);
  PopupSkyRaceDetail& board = OpenBoard();
  ASSERT_TRUE(StepUntil(race.s->t, [] { return game::PopupSkyRaceLose::Exists(); }));
  race.s->t.advance(1);
  game::PopupSkyRaceLose::instance->CloseAction();
  game::SkyRaceLineUI* lane = PlayerLane(board);
  ASSERT_NE(lane, nullptr);
  ASSERT_TRUE(StepUntil(race.s->t, [lane] { return lane->prizeButton->interactable && !game::PopupSkyRaceLose::Exists(); }));
  game::GameManager& central = *game::GameManager::instance;
  const double timeKnownAt = central.realtimeGetInternet;
  central.realtimeGetInternet = -1;  // internet time lost: unlimited lives cannot be granted
  lane->ShowListBonusItem();
  // A refusal must leave isClaimItem unset; if it were set before the grant succeeded, the later
  // press would be ignored and the prize lost.
  EXPECT_FALSE(lane->isClaimItem) << "the press may come again";
  EXPECT_EQ(Stored().listPlayerdata[0].rankPoint, 10) << "the season and its prize are kept";
  EXPECT_EQ(sky().GetCurrentPlayer()->rankPoint, 10);
  race.s->t.advance(1);

  central.realtimeGetInternet = timeKnownAt;
  lane->ShowListBonusItem();
  EXPECT_TRUE(lane->isClaimItem);
  EXPECT_EQ(Stored().eventStatus, EventStatus::NotJoined) << "paid, the next season begins";
}

TEST_F(SkyRaceBoardFlow, TheInvitationsJoinOpensTheBoardWhichStartsTheRaceWithThePlayerFirst) {
  engine::Context& ctx = race.s->t.ctx();
  game::HomeButtonSkyRaceUI& button = game::BuildHomeButtonSkyRace(ctx, race.Canvas());
  race.s->t.step(2);
  button.EventAction();
  ASSERT_TRUE(StepUntil(race.s->t, [&ctx] { return ctx.FindObjectOfType<game::PopupSkyRaceStart>() != nullptr; }));
  race.s->t.advance(0.2);
  ctx.FindObjectOfType<game::PopupSkyRaceStart>()->StartEvent();
  PopupSkyRaceDetail& board = BoardReady();
  EXPECT_EQ(sky().skyRaceSaveData.eventStatus, EventStatus::InProgress);
  EXPECT_EQ(Stored().eventStatus, EventStatus::InProgress);
  // Counting the start events catches a race started twice, once by the invitation and once by the
  // board.
  const auto starts = ctx.GetSubsystem<platform::Analytics>()->EventsNamed("Sky_Race_start");
  ASSERT_EQ(starts.size(), 1u);
  bool fromPopup = false;
  for (const auto& p : starts[0].parameters)
    fromPopup |= p.name == "place" && p.value == decltype(p.value){std::string("popup")};
  EXPECT_TRUE(fromPopup);
  // Fatal, because the loop below indexes ten lanes.
  ASSERT_GE(board.listLineRace.size(), 10u);
  EXPECT_TRUE(board.listLineRace[0]->GetPlayerData()->IsPlayer()) << "the player's lane comes first";
  for (std::size_t i = 0; i < 10; ++i) EXPECT_TRUE(board.listLineRace[i]->gameObject().activeSelf());
  EXPECT_FALSE(board.listLineRace[0]->lblName->richText) << "a name is shown as plain text";
  button.EventAction();
  race.s->t.step(2);
  EXPECT_EQ(ctx.FindObjectsOfType<PopupSkyRaceDetail>().size(), 1u) << "a tap while the board is open opens no other";
}

}  // namespace
}  // namespace nembrix::testing
