/*
 * Builds the kit's counters on a bare canvas and checks the text they show as time passes or
 * values change. The fixture makes the app, the loading scene's popups and the bar before each
 * test, and the tests then drive the app's clock by hand.
 */
#include "game/ui/kit/kit_counters.h"

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scenes.h"
#include "tests/support/test_app.h"

namespace game {
namespace {

class KitCountersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddScenePopups(app.ctx(), Scene::Loading);  // the game's terms
    engine::RectTransform& root = engine::CreateUiElement(app.ctx(), "Bar", nullptr);
    root.gameObject().AddComponent<engine::Canvas>();
    bar = &root.transform();
  }

  nembrix::testing::TestApp app;
  engine::Transform* bar = nullptr;
  const kit::Placement pill{{0.5f, 1}, {0, -40}, {150, 40}};
};

TEST_F(KitCountersTest, TheCountdownCountsRealSecondsEvenWhileTheGameIsPausedAndEndsOnce) {
  // 3601 seconds are one hour, no minutes and one second, so the label starts with its hours part.
  kit::CountdownLabel& countdown = kit::AddCountdownLabel(app.ctx(), *bar, pill, 3601);
  int ends = 0;
  countdown.finished.Add([&ends] { ++ends; });
  EXPECT_EQ(countdown.label->text, "01:00:01");
  app.ctx().time.timeScale = 0;
  // 3601 - 2.5 leaves 3598.5 seconds, shown as 3599, which is 59:59: a begun second still counts
  // whole.
  app.advance(2.5);
  EXPECT_EQ(countdown.label->text, "59:59") << "under an hour: minutes and seconds";
  countdown.Begin(2);
  app.advance(2.5);
  EXPECT_EQ(countdown.label->text, "00:00");
  // Begin replaced the first countdown before its end, so only the second run, passed by half a
  // second, may fire.
  EXPECT_EQ(ends, 1);
}

TEST_F(KitCountersTest, LivesShowTheTimeToTheNextLifeOrFull) {
  // 125 seconds are two minutes and five seconds.
  kit::LivesCounter& lives = kit::AddLivesCounter(app.ctx(), *bar, pill, 3, 125);
  EXPECT_EQ(lives.amount->text, "3");
  EXPECT_EQ(lives.timer->text, "02:05");
  // No time to wait for is passed as nullopt, and the timer then shows a word in place of a clock.
  lives.SetLives(5, std::nullopt);
  EXPECT_EQ(lives.timer->text, "Full");

  kit::GoldCounter& gold = kit::AddGoldCounter(app.ctx(), *bar, pill, 40);
  gold.SetGold(1040);
  EXPECT_EQ(gold.amount->text, "1040");
}

}  // namespace
}  // namespace game
