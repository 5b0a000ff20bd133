// Ziv Arev's home button: its nudge, its countdown before and after joining,
// and wins banked from the home screen.

#include "game/ui/views/home_button_sky_race_ui.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/ui/game_helper.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scenes.h"
#include "game/ui/views/popup_sky_race_detail.h"
#include "tests/game/events/race_fixture.h"

namespace nembrix::testing {
namespace {

using game::EventStatus;
using game::HomeButtonSkyRaceUI;

// Ten wins are needed, so the rows sit on both sides of the window: 10 - 7 = 3 left gives the
// plural text, 10 - 9 = 1 the singular, while 4 left and 0 left give none. The last two rows keep
// 2 wins left, so that the status or the ended flag alone silences the nudge.
TEST(HomeButtonSkyRace, TheNudgeCountsTheLastThreeWinsOfARunningRace) {
  struct Case {
    std::int32_t points;
    EventStatus status;
    bool ended;
    const char* text;
  };
  const Case cases[] = {
      {7, EventStatus::InProgress, false, "You are almost there! last <color=orange> 3 levels </color> to finish!"},
      {9, EventStatus::InProgress, false, "You are almost there! last <color=orange> 1 level </color> to finish!"},
      {6, EventStatus::InProgress, false, nullptr},
      {10, EventStatus::InProgress, false, nullptr},
      {8, EventStatus::Finished, false, nullptr},
      {8, EventStatus::InProgress, true, nullptr},
  };
  for (const Case& c : cases) {
    game::SpaceMissionPlayerData player;
    player.rankPoint = c.points;
    player.eventStatus = c.status;
    const auto text = HomeButtonSkyRaceUI::AlmostThereText(player, 10, c.ended);
    // A null text in the table stands for an empty optional; an empty string returned instead
    // would still fail the row.
    if (c.text) EXPECT_EQ(text, std::optional<std::string>(c.text)) << c.points;
    else EXPECT_FALSE(text) << c.points;
  }
}

TEST(HomeButtonSkyRace, BeforeJoiningTheCountdownRunsToTheJoinDeadline) {
  // Before joining, the 3600 s are taken off: 5000.7 - 3600 = 1400.7, cut to 1400, which is 23 *
  // 60 + 20. Once joined the full 5000 counts, also without its fraction.
  const std::int32_t notJoined = HomeButtonSkyRaceUI::CountdownSeconds(5000.7, 3600, EventStatus::NotJoined);
  EXPECT_EQ(notJoined, 1400);
  EXPECT_EQ(game::GameHelper::StringTime(notJoined), "23:20");
  EXPECT_EQ(HomeButtonSkyRaceUI::CountdownSeconds(5000.7, 3600, EventStatus::InProgress), 5000);
}

class HomeButtonSkyRaceBanking : public ::testing::Test {
 protected:
  // A fatal failure in here makes gtest skip the test body, so the tests can use button without a
  // null check.
  void SetUp() override {
    ASSERT_TRUE(race.Boot());
    game::AddScenePopups(race.s->t.ctx(), game::Scene::Home);
    button = &game::BuildHomeButtonSkyRace(race.s->t.ctx(), race.Canvas());
    race.s->t.step(2);
  }
  RaceStart race{kSaturdayNoon};
  // Points at the button in the race's scene; null until SetUp has built it.
  HomeButtonSkyRaceUI* button = nullptr;
};

TEST_F(HomeButtonSkyRaceBanking, TwoWinsAtNineOfTenFinishThePlayerStoredBeforeTheFlyIn) {
  game::SkyRaceManager& sky = race.sky();
  sky.skyRaceSaveData.eventStatus = EventStatus::InProgress;
  sky.GetCurrentPlayer()->rankPoint = 9;
  sky.skyRaceSaveData.waitingPoint = 2;
  button->AddPoint();
  // Nothing is stepped between AddPoint and this read, so the save has to happen inside the call.
  // The sum is 9 + 2 = 11: points past the ten needed are kept, not cut.
  game::SkyRaceSaveDataModel stored;
  ASSERT_TRUE(engine::ReadRecordJson(race.Stored(game::SkyRaceManager::SAVE_SKY_RACE_DATA), stored));
  EXPECT_EQ(stored.waitingPoint, 0);
  EXPECT_EQ(stored.listPlayerdata[0].rankPoint, 11);
  EXPECT_EQ(stored.listPlayerdata[0].eventStatus, EventStatus::Finished);
  EXPECT_EQ(button->lblCounter->text, "+2");
  race.s->t.advance(2);
  EXPECT_TRUE(sky.IsEndRace());
  EXPECT_EQ(button->lblTime->text, "Open") << "the race is over for the player";
  EXPECT_EQ(sky.GetCurrentPlayer()->rankPoint, 11) << "banked once";
  EXPECT_TRUE(game::PopupSkyRaceDetail::Exists()) << "the board opens on the finished race";
}

TEST_F(HomeButtonSkyRaceBanking, ANotJoinedButtonCountsToTheJoinDeadlineAndAJoinedOneToTheWindowsEnd) {
  button->ReloadData();
  race.s->t.advance(0.5);
  // Saturday noon: 36 h less a second to Sunday 23:59:59, less the hour to join.
  EXPECT_EQ(button->lblTime->text, game::GameHelper::StringTime(35 * 3600 - 1));
  // The field is written directly, so CheckEventStatus is called to make the button take up the
  // new status. The hour comes back to the countdown: 125999 s becomes 129599 s.
  race.sky().skyRaceSaveData.eventStatus = EventStatus::InProgress;
  button->CheckEventStatus();
  race.s->t.advance(0.1);
  EXPECT_EQ(button->lblTime->text, game::GameHelper::StringTime(36 * 3600 - 1));
}

}  // namespace
}  // namespace nembrix::testing
