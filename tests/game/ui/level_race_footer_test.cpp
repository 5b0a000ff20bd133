// The races on the level screen: Ziv Arev's nudge beside its tab, each race's
// tab in the top bar's free corner clear of every other control, one footer
// open at a time, and a join from each footer.

#include "game/ui/level/level_race_footer.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_text.h"
#include "game/events/event_space_mission_manager.h"
#include "game/ui/views/alert_home_event_ui.h"
#include "game/ui/views/sky_race_footer_ui.h"
#include "game/ui/views/space_mission_footer_ui.h"
#include "platform/analytics/analytics.h"
#include "tests/game/ui/race_launch.h"

namespace nembrix::testing {
namespace {

// Checks the race tabs twice: one race's tab alone on a canvas with the player's points set by
// hand, then both races in a launched game whose clock decides which events are open. A
// LevelRaceFooter ties a tab to a drawer with the race's footer; pressing the tab opens the drawer
// and folds the other race's, and joining from the footer sends that race's start event. The
// second test needs its order: the ladder's standing is made and saved midweek, before the
// Saturday launch that shows both races.
TEST(LevelRaceFooter, TheNudgeBesideTheTabCountsTheWinsLeft) {
  // The text counts down to ten wins: 10 - 7 = 3 levels, 10 - 9 = 1 level in the singular. At 6
  // points four are left and no nudge shows, which the null text stands for.
  const struct {
    std::int32_t points;
    const char* text;
  } cases[] = {
      {7, "You are almost there! last <color=orange> 3 levels </color> to finish!"},
      {9, "You are almost there! last <color=orange> 1 level </color> to finish!"},
      {6, nullptr},
  };
  for (const auto& c : cases) {
    // A new start for each row, so neither points nor a nudge carry over from the one before.
    RaceStart race(kSaturdayNoon);
    ASSERT_TRUE(race.Boot());
    race.sky().skyRaceSaveData.eventStatus = game::EventStatus::InProgress;
    race.sky().GetCurrentPlayer()->rankPoint = c.points;
    game::LevelRaceFooter& host = game::BuildLevelSkyRaceTab(race.s->t.ctx(), race.Canvas());
    race.s->t.advance(0.5);
    EXPECT_TRUE(host.tab->activeSelf()) << c.points;
    if (!c.text) {
      EXPECT_FALSE(host.alert->gameObject().activeSelf()) << c.points;
      continue;
    }
    ASSERT_TRUE(host.alert->gameObject().activeSelf()) << c.points;
    EXPECT_EQ(host.alert->lblAlert->text, c.text);
    const engine::Button* blocking = host.alert->gameObject().GetComponent<engine::Button>();
    EXPECT_EQ(blocking, nullptr) << "a touch on the nudge reaches the board";
  }
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from 0 to
// 10 and one starting at 10 give 10 < 10, false.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// True for exactly one event of that name whose place is the footer. An event sent twice fails
// like one not sent at all, so a double join is caught too.
bool SentFromFooter(TestApp& app, const char* event) {
  const auto starts = app.ctx().GetSubsystem<platform::Analytics>()->EventsNamed(event);
  if (starts.size() != 1) return false;
  bool fromFooter = false;
  for (const auto& p : starts[0].parameters)
    fromFooter |= p.name == "place" && p.value == decltype(p.value){std::string("footer")};
  return fromFooter;
}

TEST(LevelRaceFooter, OnTheLevelScreenEachRaceHasATabTouchingNoOtherControlAndJoinsFromItsFooter) {
  // Dozur Evezori's ladder is open midweek and Ziv Arev at the weekend: a player with standing on the
  // ladder sees both races on Saturday.
  RaceLaunch launch;
  launch.Launch(kWednesdayNoon);
  ASSERT_TRUE(launch.ReachWithRace("Game"));
  // The current player is read only after the event manager has set itself up.
  ASSERT_TRUE(StepUntil(*launch.app, [] { return game::EventSpaceMissionManager::instance->IsInit(); }));
  game::EventSpaceMissionManager::instance->GetCurrentPlayer()->rankPoint = 2;
  // The next launch replaces this app, so the points have to be in the save by then to count as
  // standing on Saturday.
  game::EventSpaceMissionManager::instance->SaveData();
  TestApp& app = launch.Launch(kSaturdayNoon);
  ASSERT_TRUE(launch.ReachHomeWithRace());
  game::UIManager::instance->ChangeScene(game::Scene::Game);
  ASSERT_TRUE(launch.ReachWithRace("Game"));
  std::vector<game::LevelRaceFooter*> hosts = app.ctx().FindObjectsOfType<game::LevelRaceFooter>();
  ASSERT_EQ(hosts.size(), 2u) << "one tab a race";
  game::LevelRaceFooter* sky = nullptr;
  game::LevelRaceFooter* mission = nullptr;
  // Every footer that is not the sky race's lands in mission, so its type is checked separately
  // below. Two hosts of the same kind would leave one of the pointers null.
  for (game::LevelRaceFooter* host : hosts)
    (dynamic_cast<game::SkyRaceFooterUI*>(host->footer.get()) ? sky : mission) = host;
  ASSERT_NE(sky, nullptr);
  ASSERT_NE(mission, nullptr);
  ASSERT_NE(dynamic_cast<game::SpaceMissionFooterUI*>(mission->footer.get()), nullptr);
  ASSERT_TRUE(StepUntil(app, [&] { return sky->tab->activeSelf() && mission->tab->activeSelf(); }));
  app.advance(2);  // the board is uncovered
  // Brings the layout up to date before screen rectangles are read from it.
  app.ctx().GetSubsystem<engine::Ui>()->ForceUpdateCanvases();
  for (game::LevelRaceFooter* host : hosts) {
    const engine::ScreenRect tab = engine::RequireRectTransform(*host->tab).screenRect();
    // The top bar's band: the board's frame begins below the gold counter.
    EXPECT_LE(tab.y + tab.height, 96.f) << tab.x << "," << tab.y << " " << tab.width << "x" << tab.height;
    EXPECT_GE(tab.x, 0.f);
    EXPECT_LE(tab.x + tab.width, 360.f);
    for (engine::Button* button : app.ctx().FindObjectsOfType<engine::Button>()) {
      // Skips the tab itself and buttons that are not on show. The other race's tab is a button
      // too, so the two tabs are also held clear of each other.
      if (&button->gameObject() == host->tab.get() || !button->gameObject().activeInHierarchy()) continue;
      EXPECT_FALSE(Overlap(tab, engine::RequireRectTransform(button->gameObject()).screenRect()))
          << host->gameObject().name() << " touches " << button->gameObject().name();
    }
  }

  const struct {
    game::LevelRaceFooter* host;
    game::LevelRaceFooter* other;
    const char* event;
  } races[] = {{sky, mission, "Sky_Race_start"}, {mission, sky, "Space_mission_start"}};
  // The rows run in order on the same screen, and no tab is pressed shut between them.
  for (const auto& race : races) {
    race.host->tab->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(race.host->drawer->activeSelf()) << race.event;
    EXPECT_FALSE(race.other->drawer->activeSelf()) << "the other race's footer folded away: " << race.event;
    game::RaceFooterUI& footer = *race.host->footer;
    // The footer takes a moment to offer the join, and the action is called only once that part is
    // visible.
    ASSERT_TRUE(StepUntil(app, [&footer] { return footer.joiningOBj->activeInHierarchy(); })) << race.event;
    footer.JoinEventAction();
    EXPECT_TRUE(SentFromFooter(app, race.event)) << race.event;
    app.advance(5);
  }
  // The last row left this drawer open, so a second press on its own tab must close it and not
  // open the other.
  mission->tab->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(mission->drawer->activeSelf()) << "folded away, the board is clear again";
  EXPECT_FALSE(sky->drawer->activeSelf());
}

}  // namespace
}  // namespace nembrix::testing
