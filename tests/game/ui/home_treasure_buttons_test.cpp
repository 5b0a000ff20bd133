// Home's weekly treasure buttons: the day's part of the week picks one, it
// fades in, neither shows offline, and the end of a part swaps them.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/time/date_time.h"
#include "engine/ui/canvas_group.h"
#include "game/events/big_event_treasure_manager.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

using game::FormHome;

class HomeTreasureButtons : public HomeLaunch {
 protected:
  /// Arrives on Home on `day` and waits for the arrival's checks.
  FormHome& ArriveOn(engine::DateTime day, std::int32_t level) {
    // The date goes in before the arrival, so the arrival's checks run against this day.
    game::GameManager::instance->datetimeInternet = day;
    ArriveOnHome(level, level);
    FormHome& home = *game::UIManager::instance->formHome;
    // EXPECT and not ASSERT, because a fatal gtest assertion returns nothing and this method must
    // return a reference.
    EXPECT_TRUE(StepUntil(*app, [&home] { return home.arrivalChecked; }));
    return home;
  }
};

bool Shown(const engine::Ref<engine::GameObject>& button) { return button->activeSelf(); }
// The button must carry a CanvasGroup, since the component is dereferenced unchecked.
float Alpha(const engine::Ref<engine::GameObject>& button) {
  return button->GetComponent<engine::CanvasGroup>()->alpha;
}

// One arrival: the date, the player's level, and whether the special treasure (true) or the other
// one (false) is expected.
struct DayRow {
  engine::DateTime day;
  std::int32_t level;
  bool special;
};

TEST_F(HomeTreasureButtons, TheDaysTreasureFadesInAtEveryLevelAndNeitherShowsOffline) {
  LaunchOnHome();
  // Thursday 23:50 and Friday 00:10 lie twenty minutes apart on either side of the swap with the
  // same level, 40, so only the day can account for the change. Levels 3 and 0 show that low
  // levels get a button too.
  const DayRow rows[] = {
      {engine::DateTime::FromCivil(2026, 1, 12, 9), 3, false},    // Monday
      {engine::DateTime::FromCivil(2026, 1, 15, 23, 50), 40, false},  // Thursday
      {engine::DateTime::FromCivil(2026, 1, 16, 0, 10), 40, true},    // Friday
      {engine::DateTime::FromCivil(2026, 1, 18, 12), 0, true},    // Sunday
  };
  for (const DayRow& row : rows) {
    SCOPED_TRACE(row.day.dayOfWeek() == engine::DayOfWeek::Monday ? "Monday" : "later");
    FormHome& home = ArriveOn(row.day, row.level);
    EXPECT_EQ(home.showSpecial, row.special);
    EXPECT_EQ(home.showZidud, !row.special);
    const engine::Ref<engine::GameObject>& shown = row.special ? home.obj_btnSpecialTreasure : home.obj_btnZidudTreasure;
    const engine::Ref<engine::GameObject>& hidden = row.special ? home.obj_btnZidudTreasure : home.obj_btnSpecialTreasure;
    EXPECT_TRUE(Shown(shown));
    EXPECT_FALSE(Shown(hidden));
    // This has to be read before time advances: half a second later the fade has reached 1.
    EXPECT_LT(Alpha(shown), 1) << "fading in";
    app->advance(0.5);
    EXPECT_FLOAT_EQ(Alpha(shown), 1);
  }

  // The last row was Sunday, so the special button is the one that must vanish offline and come
  // back.
  FormHome& home = *game::UIManager::instance->formHome;
  game::GameManager& central = *game::GameManager::instance;
  // Kept so that going back online restores the same clock reading; -1 stands for no internet
  // time.
  const double known = central.realtimeGetInternet;
  central.realtimeGetInternet = -1;
  app->step();
  EXPECT_FALSE(Shown(home.obj_btnSpecialTreasure));
  EXPECT_FALSE(Shown(home.obj_btnZidudTreasure));
  central.realtimeGetInternet = known;
  app->step();
  EXPECT_TRUE(Shown(home.obj_btnSpecialTreasure)) << "back online the day's button returns";
  EXPECT_FALSE(Shown(home.obj_btnZidudTreasure));
}

TEST_F(HomeTreasureButtons, NeitherShowsBeforeInternetTimeIsKnown) {
  LaunchOnHome(false);
  // There is no condition to wait for here, so a fixed two seconds pass to show that the checks
  // stay undone.
  app->advance(2);
  const FormHome& home = *game::UIManager::instance->formHome;
  EXPECT_FALSE(home.arrivalChecked);
  EXPECT_FALSE(Shown(home.obj_btnZidudTreasure));
  EXPECT_FALSE(Shown(home.obj_btnSpecialTreasure));
}

TEST_F(HomeTreasureButtons, TheEndOfTheScrewTreasuresDaysSwapsTheButtonsOnHome) {
  // Thursday's last minute: the screw treasure's part of the week ends while Home is open.
  peer.date = "Thu, 15 Jan 2026 23:59:00 GMT";
  LaunchOnHome(true, [](game::SaveData& data) { data.level = 40; });
  const FormHome& home = *game::UIManager::instance->formHome;
  ASSERT_TRUE(StepUntil(*app, [&home] { return home.arrivalChecked; }));
  ASSERT_TRUE(Shown(home.obj_btnZidudTreasure));
  const game::BigEventTreasureManager& treasures = *game::BigEventTreasureManager::ins;
  // With no time left the advance below would not cross the end of the part, and the swap would go
  // untested.
  ASSERT_GT(treasures.timeLeftZidudTreasure, 0);
  // Three seconds beyond the end leave the buttons time to swap. The references read live fields,
  // so the checks below see the new state.
  app->advance(treasures.timeLeftZidudTreasure + 3);
  EXPECT_TRUE(home.showSpecial);
  EXPECT_FALSE(home.showZidud);
  EXPECT_TRUE(Shown(home.obj_btnSpecialTreasure));
  EXPECT_FALSE(Shown(home.obj_btnZidudTreasure));
  EXPECT_GT(treasures.timeLeftSpecialTreasure, 0) << "the special treasure's days began";
}

}  // namespace
}  // namespace nembrix::testing
