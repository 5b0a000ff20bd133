// The blinking component and the level root's screw flashing.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/flinker.h"
#include "game/board/hole.h"
#include "game/board/level.h"
#include "tests/game/board/board_controller_fixture.h"
#include "tests/support/test_app.h"

namespace {

using nembrix::testing::HoleAt;
using nembrix::testing::PlateAt;

const engine::Color kRest = engine::Color::White();
const engine::Color kPulse{1, 0, 0, 1};

// Builds the blinking component by hand, with its two outlines nested below it: the first sits on
// the holder that gets scaled, the second on a child of that holder. The tests drive it through
// its enabled flag and DisableFlinker, then read the outlines' colours and the holder's scale.
class FlinkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& go = app.ctx().CreateGameObject("Blink");
    engine::GameObject& holder = app.ctx().CreateGameObject("Strokes", &go.transform());
    s1 = &holder.AddComponent<engine::SpriteRenderer>("circle");
    s2 = &app.ctx().CreateGameObject("Stroke2", &holder.transform()).AddComponent<engine::SpriteRenderer>("circle");
    blink = &go.AddComponent<game::Flinker>();
    // Kept off while its fields are filled in, so the pulse first starts when a test enables it,
    // with the colours and time set below.
    blink->SetEnabled(false);
    blink->spr1 = s1;
    blink->spr2 = s2;
    blink->strokeHolderTf = &holder.transform();
    blink->originalColor = kRest;
    blink->targetColor = kPulse;
    // Half a second and a linear ease make the colour easy to predict: 0.25 s in, green has gone
    // from 1 half-way to 0, so it reads 0.5.
    blink->changeTime = 0.5f;
    blink->easeType = engine::Ease::Linear;
    holderTf = &holder.transform();
  }
  nembrix::testing::TestApp app;
  engine::SpriteRenderer* s1 = nullptr;
  engine::SpriteRenderer* s2 = nullptr;
  engine::Transform* holderTf = nullptr;
  game::Flinker* blink = nullptr;
};

TEST_F(FlinkerTest, EnablingAgainRestartsThePulseFromTheRestColours) {
  blink->SetEnabled(true);
  EXPECT_TRUE(s1->enabled());
  app.advance(0.25);
  EXPECT_NEAR(s1->color.g, 0.5f, 0.05f) << "half-way to the pulse colour";
  EXPECT_GT(holderTf->localScale().x, 1.05f);
  blink->SetEnabled(false);  // switched off without ending the pulse
  blink->SetEnabled(true);
  EXPECT_FLOAT_EQ(s1->color.g, 1.f) << "restarted from the rest colour";
  EXPECT_FLOAT_EQ(holderTf->localScale().x, 1.f);
  // A single frame after the restart green must have barely left 1; a pulse resumed from half-way
  // would read about 0.5.
  app.step();
  EXPECT_GT(s2->color.g, 0.9f);
}

TEST_F(FlinkerTest, DisableFlinkerRestoresAndHidesTheOutlinesAndStopsThePulse) {
  // Differs from white and from the pulse colour in red or green, so the checks below prove that
  // the outlines return to this field's value and not to a fixed white.
  blink->originalColor = {0, 1, 0, 1};
  blink->SetEnabled(true);
  app.advance(0.3);
  blink->DisableFlinker();
  for (const engine::SpriteRenderer* s : {s1, s2}) {
    EXPECT_FLOAT_EQ(s->color.r, 0.f);
    EXPECT_FLOAT_EQ(s->color.g, 1.f);
    EXPECT_FALSE(s->enabled());
  }
  EXPECT_FLOAT_EQ(holderTf->localScale().x, 1.f);
  // Lets more time pass, so that a pulse still running would show up in the colour or the scale.
  app.advance(0.3);
  EXPECT_FLOAT_EQ(s1->color.g, 1.f) << "no pulse runs on";
  EXPECT_FLOAT_EQ(holderTf->localScale().x, 1.f);
}

class LevelFlashingTest : public nembrix::testing::BoardControllerTest {};

TEST_F(LevelFlashingTest, FlashingOneScrewLeavesExactlyThatOneFlashing) {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(0, -3, 3, true), HoleAt(1, -1, 3, true), HoleAt(2, 1, 3, true), HoleAt(3, 3, 3, false),
                     HoleAt(4, 3, 0, true)};
  step.holeModels[4].hasLock = true;
  Play(step);
  // Holes without a screw, such as hole 3, are skipped before the screw is dereferenced.
  auto flashing = [this] {
    return std::count_if(root().holes.begin(), root().holes.end(),
                         [](const auto& h) { return h->zidud && Flashing(*h->zidud); });
  };
  root().FlashingAllZidud();
  EXPECT_EQ(flashing(), 3) << "every screw the booster may take; not the locked one";
  EXPECT_FALSE(Flashing(*hole(4).zidud));
  // Choosing one screw must also stop the two others that were flashing, which is why the count
  // falls from three to one.
  root().FlashingZidud(hole(1).zidud.get());
  EXPECT_EQ(flashing(), 1);
  EXPECT_TRUE(Flashing(*hole(1).zidud));
  // Null chooses no screw, so it serves to stop all the flashing.
  root().FlashingZidud(nullptr);
  EXPECT_EQ(flashing(), 0);
}

TEST_F(LevelFlashingTest, AScrewTheBoosterMayNotTakeDoesNotFlashAndSaysSo) {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(0, -3, 3, true), HoleAt(1, 3, 3, true)};
  Play(step);
  // Only the first screw is barred from moving; the second is left as it was, to show that the bar
  // works per screw.
  hole(0).zidud->zidudLockMove = true;
  root().FlashingAllZidud();
  EXPECT_FALSE(Flashing(*hole(0).zidud));
  EXPECT_FALSE(hole(0).zidud->canUnZidud);
  EXPECT_TRUE(Flashing(*hole(1).zidud));
  EXPECT_TRUE(hole(1).zidud->canUnZidud);
}

TEST_F(LevelFlashingTest, TheBackboardBlinksAndStopsWithItsColoursBack) {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(0, 0, 0, false)};
  Play(step);
  // The blinker is looked up on the backboard's own object, and the test stops here if there is
  // none, since it is dereferenced below.
  game::Flinker* board = root().square->gameObject().GetComponent<game::Flinker>();
  ASSERT_NE(board, nullptr);
  root().FlashingSquare();
  EXPECT_TRUE(board->enabled());
  app().advance(0.2);
  root().StopFlashingSquare();
  EXPECT_FALSE(board->enabled());
  EXPECT_FALSE(board->spr1->enabled());
  EXPECT_FLOAT_EQ(board->spr1->color.b, board->originalColor.b);
}

}  // namespace
