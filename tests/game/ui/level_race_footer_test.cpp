// Ziv Arev on the level screen: the nudge beside the tab, the tab in the top
// bar's free corner clear of every other control, and a join from the footer.

#include "game/ui/level/level_race_footer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_text.h"
#include "game/ui/views/alert_home_event_ui.h"
#include "game/ui/views/sky_race_footer_ui.h"
#include "platform/analytics/analytics.h"
#include "tests/game/ui/race_launch.h"

namespace nembrix::testing {
namespace {

TEST(LevelRaceFooter, TheNudgeBesideTheTabCountsTheWinsLeft) {
  const struct {
    std::int32_t points;
    const char* text;
  } cases[] = {
      {7, "You are almost there! last <color=orange> 3 levels </color> to finish!"},
      {9, "You are almost there! last <color=orange> 1 level </color> to finish!"},
      {6, nullptr},
  };
  for (const auto& c : cases) {
    RaceStart race(kSaturdayNoon);
    ASSERT_TRUE(race.Boot());
    race.sky().skyRaceSaveData.eventStatus = game::EventStatus::InProgress;
    race.sky().GetCurrentPlayer()->rankPoint = c.points;
    game::LevelRaceFooter& host = game::BuildLevelRaceFooter(race.s->t.ctx(), race.Canvas());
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

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(LevelRaceFooter, OnTheLevelScreenTheTabTouchesNoOtherControlAndItsFooterJoinsFromTheFooter) {
  RaceLaunch launch;
  TestApp& app = launch.Launch(kSaturdayNoon);
  ASSERT_TRUE(launch.ReachWithRace("Game"));
  game::LevelRaceFooter* host = app.ctx().FindObjectOfType<game::LevelRaceFooter>();
  ASSERT_NE(host, nullptr);
  ASSERT_TRUE(StepUntil(app, [host] { return host->tab->activeSelf(); }));
  app.advance(2);  // the board is uncovered
  app.ctx().GetSubsystem<engine::Ui>()->ForceUpdateCanvases();
  const engine::ScreenRect tab = engine::RequireRectTransform(*host->tab).screenRect();
  // The top bar's band: the board's frame begins below the gold counter.
  EXPECT_LE(tab.y + tab.height, 96.f) << tab.x << "," << tab.y << " " << tab.width << "x" << tab.height;
  for (engine::Button* button : app.ctx().FindObjectsOfType<engine::Button>()) {
    if (&button->gameObject() == host->tab.get() || !button->gameObject().activeInHierarchy()) continue;
    EXPECT_FALSE(Overlap(tab, engine::RequireRectTransform(button->gameObject()).screenRect()))
        << button->gameObject().name();
  }

  host->tab->GetComponent<engine::Button>()->onClick.Invoke();
  game::SkyRaceFooterUI& footer = *host->footer;
  ASSERT_TRUE(StepUntil(app, [&footer] { return footer.joiningOBj->activeInHierarchy(); }));
  footer.JoinEventAction();
  const auto starts = app.ctx().GetSubsystem<platform::Analytics>()->EventsNamed("Sky_Race_start");
  ASSERT_EQ(starts.size(), 1u);
  bool fromFooter = false;
  for (const auto& p : starts[0].parameters)
    fromFooter |= p.name == "place" && p.value == decltype(p.value){std::string("footer")};
  EXPECT_TRUE(fromFooter);
  app.advance(5);
  host->tab->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(host->drawer->activeSelf()) << "folded away, the board is clear again";
}

}  // namespace
}  // namespace nembrix::testing
