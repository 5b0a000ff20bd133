// Dozur Evezori's views: the home button's nudge and banking, the invitation,
// the stage ladder's fit, the board's end of a stage and its prize claim, the
// lost-stage popup and the in-level footer.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_text.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/game_helper.h"
#include "game/ui/popups/popup_claim_item_control.h"
#include "game/ui/popups/popup_space_mission_detail.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/popups/space_mission_popups.h"
#include "game/ui/scenes.h"
#include "game/ui/views/home_button_space_mission_ui.h"
#include "game/ui/views/space_mission_footer_ui.h"
#include "game/ui/views/space_mission_player_ui.h"
#include "platform/analytics/analytics.h"
#include "tests/game/events/race_fixture.h"

namespace nembrix::testing {
namespace {

using game::EventStatus;
using game::HomeButtonSpaceMissionUI;
using game::PopupSpaceMissionDetail;

const game::kit::Placement kAtBottom{{0.5f, 0}, {0, 165}, game::kRaceFooterSize};

// The nudge depends on the wins still missing from a target of 5: 2 points leave 3 and 4 points
// leave 1, written in the singular. One point leaves 4, which is too many, and 5 points leave
// none. With 3 points two are missing, but an ended stage silences the text.
TEST(SpaceMissionViews, TheNudgeCountsTheLastThreeWinsOfAnUndecidedStage) {
  struct Case {
    std::int32_t points;
    bool ended;
    const char* text;
  };
  const Case cases[] = {
      {2, false, "You are almost there! Just <color=orange> 3 levels </color> left to finish!"},
      {4, false, "You are almost there! Just <color=orange> 1 level </color> left to finish!"},
      {1, false, nullptr},
      {5, false, nullptr},
      {3, true, nullptr},
  };
  for (const Case& c : cases) {
    game::SpaceMissionPlayerData player;
    player.rankPoint = c.points;
    const auto text = HomeButtonSpaceMissionUI::AlmostThereText(player, 5, c.ended);
    // A null text in the table stands for an empty optional, meaning that no nudge is shown at
    // all.
    if (c.text) EXPECT_EQ(text, std::optional<std::string>(c.text)) << c.points;
    else EXPECT_FALSE(text) << c.points;
  }
}

TEST(SpaceMissionViews, TheLadderFitsTheScreenAndShowsHowFarUpThePlayerIs) {
  struct Case {
    float aspect;
    float scale;
  };
  // Aspect is width over height, so a taller screen gets a larger ladder: 1080 by 2400 is 0.45 and
  // keeps full scale, while 1080 by 1920 is 0.5625 and shrinks to 0.85. An aspect of 0 falls back
  // to the smallest scale listed, 0.8.
  const Case cases[] = {{1080.f / 1920, 0.85f}, {1080.f / 2400, 1}, {0.52f, 0.9f}, {0.75f, 0.8f}, {0, 0.8f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(game::PopupSpaceMissionInfo::ScaleFor(c.aspect), c.scale) << c.aspect;
  // Progress counts the stages below the player's: stage 3 of 5 has two behind it, so 2 / 5 = 0.4.
  // A ladder with no stages gives 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(game::PopupSpaceMissionInfo::ProgressFor(3, 5), 0.4f);
  EXPECT_FLOAT_EQ(game::PopupSpaceMissionInfo::ProgressFor(1, 0), 0);
}

TEST(SpaceMissionViews, TheBoardsCountdownStepsByHoursMinutesOrSeconds) {
  EXPECT_EQ(PopupSpaceMissionDetail::CountdownStep(100000), 3600);
  EXPECT_EQ(PopupSpaceMissionDetail::CountdownStep(5000), 60);
  EXPECT_EQ(PopupSpaceMissionDetail::CountdownStep(3000), 1);
}

// True as soon as one event of that name carries the place. It does not notice duplicates; Sent
// gives the count for that. The expected value is built as the parameter's own value type so that
// like is compared with like.
bool SentWithPlace(RaceStart& race, const char* event, const char* place) {
  for (const auto& e : race.s->t.ctx().GetSubsystem<platform::Analytics>()->EventsNamed(event))
    for (const auto& p : e.parameters)
      if (p.name == "place" && p.value == decltype(p.value){std::string(place)}) return true;
  return false;
}

std::size_t Sent(RaceStart& race, const char* event) {
  return race.s->t.ctx().GetSubsystem<platform::Analytics>()->EventsNamed(event).size();
}

// Reads the saved season rather than the manager's live one, so the tests using it fail if a
// change was made in memory but not stored.
game::SpaceMissionSeasonData StoredSeason(RaceStart& race) {
  game::SpaceMissionSeasonData stored;
  EXPECT_TRUE(engine::ReadRecordJson(race.Stored(game::EventSpaceMissionManager::SAVE_SPACE_MISSION_DATA), stored));
  return stored;
}

// The ladder running on Wednesday.
class SpaceMissionHome : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareLadderHome(race);
    button = &game::BuildHomeButtonSpaceMission(race.s->t.ctx(), race.Canvas());
    race.s->t.step(2);
  }
  game::EventSpaceMissionManager& ladder() { return race.ladder(); }
  /// A joined stage with an open board, its lanes drawn.
  PopupSpaceMissionDetail& OpenBoard() {
    // Joinning is the state the invitation leaves behind; setting it by hand skips that popup, and
    // the board starts the stage when it opens.
    ladder().spaceMissionSeasonData.eventStatus = EventStatus::Joinning;
    game::OpenSpaceMissionBoard(race.s->t.ctx());
    // Three seconds let the opening finish, so that points changed afterwards by a test are drawn
    // by its own reload.
    race.s->t.advance(3);
    EXPECT_TRUE(PopupSpaceMissionDetail::Exists());
    return *PopupSpaceMissionDetail::instance;
  }
  RaceStart race{kWednesdayNoon};
  HomeButtonSpaceMissionUI* button = nullptr;
};

TEST_F(SpaceMissionHome, JoiningFromTheInvitationOpensTheBoardWhichStartsTheStage) {
  button->EventAction();
  race.s->t.advance(1);
  ASSERT_NE(race.s->t.ctx().FindObjectOfType<game::PopupSpaceMissionStart>(), nullptr) << "not joined: the invitation";
  race.s->t.ctx().FindObjectOfType<game::PopupSpaceMissionStart>()->StartSpaceMission();
  // Checked before time moves on: the invitation's join leaves the stage at Joinning, and it
  // becomes InProgress, in memory and in the store, once the board has opened.
  EXPECT_EQ(ladder().spaceMissionSeasonData.eventStatus, EventStatus::Joinning) << "the board starts it";
  race.s->t.advance(3);
  ASSERT_TRUE(PopupSpaceMissionDetail::Exists());
  EXPECT_EQ(ladder().spaceMissionSeasonData.eventStatus, EventStatus::InProgress);
  EXPECT_EQ(StoredSeason(race).eventStatus, EventStatus::InProgress);
  EXPECT_TRUE(SentWithPlace(race, "Space_mission_start", "popup"));
  PopupSpaceMissionDetail& board = *PopupSpaceMissionDetail::instance;
  EXPECT_EQ(board.lblSeasonName[0]->text, "DOZUR EVEZORI I");
  EXPECT_EQ(board.lblDes->text,
            "Beat 5 consecutive rounds on your first try before others to complete the mission!");
  // Addresses are compared, not contents: lane i must hand back the live row i of the season and
  // not a copy of it.
  for (std::size_t i = 0; i < ladder().spaceMissionSeasonData.listPlayerdata.size(); ++i)
    EXPECT_EQ(board.listLineRace[i]->GetPlayerData(), &ladder().spaceMissionSeasonData.listPlayerdata[i])
        << "lanes keep the season's order";
}

TEST_F(SpaceMissionHome, TheBoardsFirstFrameShowsEveryRowsNamePlaceAndPoints) {
  ladder().spaceMissionSeasonData.eventStatus = EventStatus::InProgress;
  auto& rows = ladder().spaceMissionSeasonData.listPlayerdata;
  // The points cycle through 0, 1, 2 and 3, so the rows differ while staying below the target of
  // 5, and nobody ends the stage during the test.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rankPoint = static_cast<std::int32_t>(i % 4);
  ladder().UpdateRank();
  game::OpenSpaceMissionBoard(race.s->t.ctx());
  // One step and no longer, so a label filled in by a later frame or animation fails here. The
  // check after three more seconds covers the opposite slip, an animation that overwrites the
  // right points.
  race.s->t.step();  // the first frame the board is drawn in
  ASSERT_TRUE(PopupSpaceMissionDetail::Exists());
  PopupSpaceMissionDetail& board = *PopupSpaceMissionDetail::instance;
  EXPECT_EQ(board.lblSeasonName[0]->text, "DOZUR EVEZORI I");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const game::SpaceMissionLine& lane = *board.listLineRace[i];
    EXPECT_EQ(lane.lblName->text, rows[i].name);
    EXPECT_EQ(lane.lblRank->text, std::to_string(rows[i].rank));
    EXPECT_EQ(lane.lblCurPoint->text, std::to_string(rows[i].rankPoint)) << rows[i].name;
  }
  race.s->t.advance(3);
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(board.listLineRace[i]->lblCurPoint->text, std::to_string(rows[i].rankPoint)) << "the points stay";
}

TEST_F(SpaceMissionHome, BankingStoresTheWinsClearedInOneStepBeforeTheFlyIn) {
  ladder().spaceMissionSeasonData.eventStatus = EventStatus::InProgress;
  ladder().GetCurrentPlayer()->rankPoint = 1;
  // One banked point and two waiting must become 3 and 0 in the same stored record. If the sum and
  // the clearing were saved apart, a quit between them could lose the wins or count them twice.
  ladder().spaceMissionSeasonData.waitingPoint = 2;
  button->AddPoint(true);
  // Read with no frame stepped since AddPoint, so the save cannot depend on the fly-in. The check
  // two seconds later shows that the animation does not add the points again.
  const game::SpaceMissionSeasonData stored = StoredSeason(race);
  EXPECT_EQ(stored.waitingPoint, 0);
  EXPECT_EQ(stored.listPlayerdata[0].rankPoint, 3);
  EXPECT_EQ(button->lblCounter->text, "+2");
  race.s->t.advance(2);
  EXPECT_EQ(ladder().GetCurrentPlayer()->rankPoint, 3) << "banked once";

  // At the target already, what waits is dropped.
  ladder().GetCurrentPlayer()->rankPoint = 5;
  // At 5 of 5 the waiting win would make 6; it is cleared from the store without being added.
  ladder().spaceMissionSeasonData.waitingPoint = 1;
  button->AddPoint(true);
  EXPECT_EQ(StoredSeason(race).waitingPoint, 0);
  EXPECT_EQ(ladder().GetCurrentPlayer()->rankPoint, 5);
}

TEST_F(SpaceMissionHome, AnOpponentAtTheTargetEndsTheStageAndTheLostPopupFollows) {
  PopupSpaceMissionDetail& board = OpenBoard();
  auto& rows = ladder().spaceMissionSeasonData.listPlayerdata;
  ladder().GetCurrentPlayer()->rankPoint = 3;
  // The opponent reaches the target while the player has 3. The change is made on the row
  // directly, so ReloadUI is needed for the lanes to move.
  rows[2].rankPoint = 5;
  board.ReloadUI();
  race.s->t.advance(0.5);  // the lane's ship reaches its prize
  EXPECT_EQ(ladder().spaceMissionSeasonData.eventStatus, EventStatus::Finished);
  EXPECT_EQ(StoredSeason(race).eventStatus, EventStatus::Finished);
  EXPECT_EQ(board.lblDes->text, PopupSpaceMissionDetail::kFailedText);
  // The stage ended within the first 0.5 s, so after a wait of 1.25 s the popup is due by 1.75 s
  // at the latest. It must be absent at 1.5 s and present at 2.0 s.
  race.s->t.advance(1.0);
  EXPECT_FALSE(game::PopupSpaceMissionLose::Exists()) << "it waits 1.25 s";
  race.s->t.advance(0.5);
  ASSERT_TRUE(game::PopupSpaceMissionLose::Exists());

  // The opponents stay where they were.
  std::vector<std::int32_t> points;
  // Points are copied before ten minutes pass, to show that the opponents stop scoring once the
  // stage is decided.
  for (const auto& row : rows) points.push_back(row.rankPoint);
  race.s->t.advance(600);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].rankPoint, points[i]) << i;

  // Closing it with time left: the same stage again, not joined, stored.
  EXPECT_EQ(game::PopupSpaceMissionLose::instance->lblDes->text,
            "You have lost in the 'Dozur Evezori I' event, please try again and strive harder.");
  game::PopupSpaceMissionLose::instance->CloseAction();
  // The store is read right after the close, with no frame between, so the reset has to be saved
  // within CloseAction. The season's rank is the stage on the ladder, while a row's rank is a
  // place in the race; losing keeps the stage at 1.
  const game::SpaceMissionSeasonData stored = StoredSeason(race);
  EXPECT_EQ(stored.rank, 1);
  EXPECT_EQ(stored.eventStatus, EventStatus::NotJoined);
  EXPECT_EQ(stored.listPlayerdata[0].rankPoint, 0);
  EXPECT_TRUE(board.suggestNewSeason);
}

TEST_F(SpaceMissionHome, ThePlayerFirstClaimsTheStagePrizesOnceAndClimbs) {
  PopupSpaceMissionDetail& board = OpenBoard();
  const std::int32_t gold = game::DataManager::LiveData()->gold;
  ladder().GetCurrentPlayer()->rankPoint = 5;
  // The ranking must follow the change of points, because a prize goes to the player who is first
  // and not simply to one at the target.
  ladder().UpdateRank();
  board.ReloadUI();
  race.s->t.advance(1);
  game::SpaceMissionLine& lane = *board.listLineRace[0];
  ASSERT_TRUE(lane.prizeObj->gameObject().activeSelf()) << "the player's prize opens";
  // Two claims in the same frame: the first has to shut out the second before it returns, or the
  // 100 gold and the completion event would come twice.
  lane.ShowListBonusItem();
  lane.ShowListBonusItem();
  race.s->t.advance(1);
  EXPECT_EQ(game::DataManager::LiveData()->gold, gold + 100) << "paid once";
  EXPECT_EQ(Sent(race, "Space_misson_complete"), 1u);
  const game::SpaceMissionSeasonData stored = StoredSeason(race);
  EXPECT_EQ(stored.rank, 2) << "the next stage";
  EXPECT_EQ(stored.eventStatus, EventStatus::NotJoined);
  ASSERT_TRUE(game::PopupClaimItemControl::Exists());
  game::PopupClaimItemControl::instance->CloseAction();
  race.s->t.advance(1);
  EXPECT_FALSE(PopupSpaceMissionDetail::Exists()) << "the board closes with the claim";
}

TEST_F(SpaceMissionHome, ARefusedClaimPaysNothingAndLeavesTheStagePrizesClaimable) {
  PopupSpaceMissionDetail& board = OpenBoard();
  // Coins are listed ahead of the lives on purpose. If items were granted one by one, the 100 gold
  // would be paid before the lives were refused, so the claim has to be settled as a whole.
  ladder().spaceMissionAssetData.eventSpaceMissionDataModel.listSpaceRank[0].winPrizeItems = {
      {game::RewardType::COIN, 100, 0}, {game::RewardType::LIVE, 30, 0}};
  const std::int32_t gold = game::DataManager::LiveData()->gold;
  ladder().GetCurrentPlayer()->rankPoint = 5;
  ladder().UpdateRank();
  const double internetTime = game::GameManager::instance->realtimeGetInternet;
  game::GameManager::instance->realtimeGetInternet = 0;  // unlimited lives wait for internet time
  board.listLineRace[0]->ShowListBonusItem();
  race.s->t.advance(1);
  EXPECT_EQ(game::DataManager::LiveData()->gold, gold);
  EXPECT_EQ(Sent(race, "Space_misson_complete"), 0u);
  // A refusal must change neither the stage nor the points in the store, since these are what make
  // the prizes claimable on the later press.
  EXPECT_EQ(StoredSeason(race).rank, 1) << "the stage is not left behind unpaid";
  EXPECT_EQ(StoredSeason(race).listPlayerdata[0].rankPoint, 5);

  game::GameManager::instance->realtimeGetInternet = internetTime;
  board.listLineRace[0]->ShowListBonusItem();
  race.s->t.advance(1);
  EXPECT_EQ(game::DataManager::LiveData()->gold, gold + 100);
  EXPECT_EQ(StoredSeason(race).rank, 2);
}

TEST_F(SpaceMissionHome, APlayerWhoArrivesAfterAnOpponentClaimsNothing) {
  PopupSpaceMissionDetail& board = OpenBoard();
  const std::int32_t gold = game::DataManager::LiveData()->gold;
  auto& rows = ladder().spaceMissionSeasonData.listPlayerdata;
  rows[1].rankPoint = 5;
  // The opponent's stamp is set to eleven in the morning and the ranking is run before the player
  // scores, so the opponent counts as the earlier of two rows on 5 points.
  rows[1].timeUpdatePoint = "2026-01-14 11:00:00";
  ladder().UpdateRank();
  ladder().GetCurrentPlayer()->rankPoint = 5;
  ladder().UpdateRank();
  // Called directly on the player's lane: having 5 points is not enough without first place, so
  // there is no gold, no event and no climb to the next stage.
  board.listLineRace[0]->ShowListBonusItem();
  race.s->t.advance(1);
  EXPECT_EQ(game::DataManager::LiveData()->gold, gold);
  EXPECT_EQ(Sent(race, "Space_misson_complete"), 0u);
  EXPECT_EQ(ladder().spaceMissionSeasonData.rank, 1);
}

TEST_F(SpaceMissionHome, TheFooterJoinsTheStageAndListsItsParticipants) {
  // Built with three rows although the stage has five participants, so the list has to grow when
  // the player joins.
  game::SpaceMissionFooterUI& footer = game::BuildSpaceMissionFooter(race.s->t.ctx(), race.Canvas(), kAtBottom, 3);
  race.s->t.step(3);
  ASSERT_TRUE(footer.infoOBj->activeSelf());
  ASSERT_TRUE(footer.joiningOBj->activeSelf());
  EXPECT_EQ(footer.lblSeasonName[0]->text, "DOZUR EVEZORI I");
  EXPECT_EQ(footer.lblPlanet->text, "Launch");
  footer.JoinEventAction();
  EXPECT_EQ(StoredSeason(race).eventStatus, EventStatus::InProgress);
  EXPECT_TRUE(SentWithPlace(race, "Space_mission_start", "footer"));
  // Allows 0.4 s for each of the five rows and one second over, 3 s in all, before the rows are
  // counted.
  race.s->t.advance(5 * 0.4 + 1);
  ASSERT_EQ(footer.listPlayerUI.size(), 5u) << "rows grown past the three built";
  for (const auto& row : footer.listPlayerUI) EXPECT_EQ(row->lblProgress->text, "0/5");
}

TEST(SpaceMissionBoard, AtTheWindowsEndTheRunningStageIsClosedAndThePlayerBehindIsToldSo) {
  // One minute before midnight: after the first second the race still runs and no popup may show,
  // and 61 more seconds make 62, just past the end.
  RaceStart race{"Thu, 15 Jan 2026 23:59:00 GMT"};
  PrepareLadderHome(race);
  game::EventSpaceMissionManager& ladder = race.ladder();
  ladder.spaceMissionSeasonData.eventStatus = EventStatus::InProgress;
  // With 2 of 5 points nobody has decided the stage, so it is the clock that closes it. It is
  // stored as RewardClaimed, unlike a stage won by an opponent, which is stored as Finished.
  ladder.GetCurrentPlayer()->rankPoint = 2;
  game::OpenSpaceMissionBoard(race.s->t.ctx());
  race.s->t.advance(1);
  ASSERT_TRUE(PopupSpaceMissionDetail::Exists());
  EXPECT_FALSE(game::PopupSpaceMissionLose::Exists());
  race.s->t.advance(61);
  EXPECT_EQ(PopupSpaceMissionDetail::instance->lblTime->text, game::GameHelper::StringTime(0));
  EXPECT_EQ(StoredSeason(race).eventStatus, EventStatus::RewardClaimed);
  EXPECT_TRUE(game::PopupSpaceMissionLose::Exists());
}

TEST(SpaceMissionFooter, StaysHiddenWhileTheLadderIsShutAndThePlayerHasNoPoints) {
  // The ladder is shut on this Saturday, and a plain boot without PrepareLadderHome leaves the
  // player with no points, so the footer has nothing to show.
  RaceStart race{kSaturdayNoon};
  ASSERT_TRUE(race.Boot());
  game::SpaceMissionFooterUI& footer = game::BuildSpaceMissionFooter(race.s->t.ctx(), race.Canvas(), kAtBottom);
  race.s->t.step(3);
  EXPECT_FALSE(footer.infoOBj->activeSelf());
}

}  // namespace
}  // namespace nembrix::testing
