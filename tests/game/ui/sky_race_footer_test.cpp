// Ziv Arev's footer in the level: the join panel, joining from it, and the
// participants' rows it grows as it needs.

#include "game/ui/views/sky_race_footer_ui.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/ui/views/space_mission_player_ui.h"
#include "platform/analytics/analytics.h"
#include "tests/game/events/race_fixture.h"

namespace nembrix::testing {
namespace {

class SkyRaceFooter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(race.Boot());
    footer = &game::BuildSkyRaceFooter(race.s->t.ctx(), race.Canvas(), 3);
    race.s->t.step(3);
  }
  RaceStart race{kSaturdayNoon};
  game::SkyRaceFooterUI* footer = nullptr;
};

TEST_F(SkyRaceFooter, JoiningStartsTheRaceFromTheFooterAndListsEveryParticipant) {
  ASSERT_TRUE(footer->infoOBj->activeSelf());
  ASSERT_TRUE(footer->joiningOBj->activeSelf()) << "not joined yet";
  footer->JoinEventAction();
  game::SkyRaceManager& sky = race.sky();
  EXPECT_EQ(sky.skyRaceSaveData.eventStatus, game::EventStatus::InProgress);
  const auto starts = race.s->t.ctx().GetSubsystem<platform::Analytics>()->EventsNamed("Sky_Race_start");
  ASSERT_EQ(starts.size(), 1u);
  bool fromFooter = false;
  for (const auto& p : starts[0].parameters)
    fromFooter |= p.name == "place" && p.value == decltype(p.value){std::string("footer")};
  EXPECT_TRUE(fromFooter);
  game::SkyRaceSaveDataModel stored;
  ASSERT_TRUE(engine::ReadRecordJson(race.Stored(game::SkyRaceManager::SAVE_SKY_RACE_DATA), stored));
  EXPECT_EQ(stored.eventStatus, game::EventStatus::InProgress);

  race.s->t.advance(10 * 0.4 + 1);
  ASSERT_EQ(footer->listPlayerUI.size(), 10u) << "rows grown past the three built";
  for (std::size_t i = 0; i < 10; ++i) {
    const game::SpaceMissionPlayerUI& row = *footer->listPlayerUI[i];
    EXPECT_TRUE(row.gameObject().activeSelf());
    // A bot may already have caught up a point: stamps are whole seconds, so a join late
    // in one second finds a second gone on the bots' first frame.
    EXPECT_LE(row.playerData.rankPoint, 1) << "a bot raced ahead in the first seconds";
    EXPECT_EQ(row.lblProgress->text, std::to_string(row.playerData.rankPoint) + "/10");
    EXPECT_EQ(row.group->alpha, 1.f);
  }
  EXPECT_EQ(footer->listPlayerUI[0]->playerData.playerType, game::PlayerType::Player);
  EXPECT_EQ(footer->listPlayerUI[0]->lblProgress->text, "0/10");
  EXPECT_FALSE(footer->listPlayerUI[0]->lblName->richText) << "a name is shown as plain text";
}

}  // namespace
}  // namespace nembrix::testing
