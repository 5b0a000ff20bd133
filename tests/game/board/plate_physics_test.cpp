// Plates by screw count, the ready flag's timing and the links the root makes.

#include <cmath>

#include "engine/core/context.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/frozen_effect.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/zidud.h"
#include "game/events/fx_start_win_streak.h"
#include "game/elements/item_stick_bomb_control.h"
#include "game/elements/sticky_bomb_manager.h"
#include "game/elements/zidud_rope_control.h"
#include "game/elements/zidud_rope_item_control.h"
#include "game/ui/form_game.h"
#include "game/ui/ui_manager.h"
#include "tests/game/level/board_fixture.h"

namespace nembrix::testing {
namespace {

using game::CreateLevelManager;
using engine::RigidbodyType2D;

// Reads the ready flag in each frame's Update.
class ReadyProbe final : public engine::Component {
 public:
  std::vector<bool> seen;
  // Update runs inside the frame, so this records what game code sees there. A test reading the
  // flag after a step sees only its value at the end of the frame.
  void Update() override { seen.push_back(CreateLevelManager::StepReady()); }
};

// The two flags choose how many screws hold the plate, and with that its behaviour: two keep it
// static, one lets it swing about that screw, none lets it fall.
class PlateTest : public BoardTest {
 protected:
  // One 2 x 1 plate at the origin pinned at the holes that have screws; a free hole far off.
  void StartWith(bool left, bool right) {
    game::StageLevelModel step;
    step.templateId = 1;
    // Ids start at 1 while the tests use list positions, so hole(0) is the left one at -0.6. The
    // third lies far off the plate and must not become one of its links.
    step.holeModels = {HoleAt(1, -0.6f, 0, left), HoleAt(2, 0.6f, 0, right), HoleAt(3, 2, 3, false)};
    step.ironModes = {PlateAt(7, 0, 0)};
    WriteLevel("LevelData_0", TwoSteps(step));
    Start();
  }
};

TEST_F(PlateTest, TwoScrewsHoldThePlateStillAndTheStepIsReadyTwoFrameEndsAfterTheRootsSetUp) {
  StartWith(true, true);
  // The level is loaded directly instead of through BuildReady, which would run on until the step
  // is ready and skip the frames this test is about.
  manager().LoadlevelPool(0);
  ASSERT_TRUE(StepUntil(app(), [this] { return manager().currentLevel.exists(); }));
  // The root's set-up ran in the frame just ended; one frame end has passed since.
  EXPECT_FALSE(CreateLevelManager::StepReady());
  // Added after the frame that set up the root, so its first Update falls in the next frame and
  // exactly one value is recorded.
  auto& probe = ctx().CreateGameObject("probe").AddComponent<ReadyProbe>();
  app().step();
  ASSERT_EQ(probe.seen.size(), 1u);
  EXPECT_FALSE(probe.seen[0]) << "still loading during the following frame";
  EXPECT_TRUE(CreateLevelManager::StepReady()) << "ready at that frame's end";

  app().step(30);
  game::Iron& p = plate(0);
  EXPECT_EQ(p.rb->bodyType(), RigidbodyType2D::Static);
  EXPECT_NEAR(p.transform().position().y, 0, 1e-4);
  // Two links, although the step has three holes: only holes the plate lies over are linked.
  ASSERT_EQ(p.screws_holes.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const game::Zidud_Hole& link = p.screws_holes[i];
    EXPECT_EQ(link.hole.get(), &hole(i));
    EXPECT_EQ(link.zidud.get(), hole(i).zidud.get());
    EXPECT_TRUE(link.hasZidud);
    // Anchors are in the plate's own space. With the plate unturned at the origin they equal the
    // holes' positions, -0.6 and 0.6.
    EXPECT_NEAR(link.anchorX, i == 0 ? -0.6f : 0.6f, 1e-4);
    EXPECT_NEAR(link.anchorY, 0, 1e-4);
    EXPECT_TRUE(link.collider2D.exists());
  }
  EXPECT_TRUE(hole(0).zidud->gameObject().activeSelf());
  EXPECT_FALSE(hole(2).zidud->gameObject().activeSelf()) << "an empty hole hides its screw";
}

TEST_F(PlateTest, OneScrewLetsThePlateSwingAboutItWhileTheAnchorStaysOnTheHole) {
  StartWith(false, true);
  ASSERT_TRUE(BuildReady(0));
  app().step(40);
  game::Iron& p = plate(0);
  EXPECT_EQ(p.rb->bodyType(), RigidbodyType2D::Dynamic);
  ASSERT_TRUE(p.hinge->enabled());
  // Only the right hole has a screw, so the hinge must hang on the body of hole(1).
  EXPECT_EQ(p.hinge->connectedBody(), hole(1).rb.get());
  EXPECT_GT(std::abs(p.transform().rotation()), 10.f) << "it swings down";
  // Carries the anchor from the plate's space into the world, where it must still lie on the hole
  // at (0.6, 0) however far the plate has swung.
  const engine::Vec2 anchor = p.transform().TransformPoint(p.hinge->anchor());
  EXPECT_NEAR(anchor.x, 0.6f, 0.02f);
  EXPECT_NEAR(anchor.y, 0, 0.02f);
}

TEST_F(PlateTest, NoScrewLetsThePlateFallAndItIsCountedOnce) {
  StartWith(false, false);
  ASSERT_TRUE(BuildReady(0));
  EXPECT_EQ(manager().objectLeft, 1);
  // The plate's trigger flag marks the moment it has been counted as gone. The thirty frames after
  // it would show a plate that was counted again while still falling.
  ASSERT_TRUE(StepUntil(app(), [this] { return plate(0).isTrigger; }));
  EXPECT_EQ(manager().objectLeft, 0);
  app().step(30);
  EXPECT_EQ(manager().objectLeft, 0);
}

TEST_F(PlateTest, AFreePlatePushedPastTheSideIsPutBackWithADownwardDrift) {
  StartWith(false, false);
  ASSERT_TRUE(BuildReady(0));
  for (float x : {12.f, -12.f}) {
    game::Iron& p = plate(0);
    // 12 is beyond the limit of 10 on either side. One frame is enough to put the plate back at 10
    // or -10, stop its sideways motion and set it drifting down at 0.5.
    p.transform().SetPosition({x, 0, 0});
    app().step();
    EXPECT_FLOAT_EQ(p.transform().position().x, x > 0 ? 10.f : -10.f);
    EXPECT_FLOAT_EQ(p.rb->velocity().x, 0);
    EXPECT_FLOAT_EQ(p.rb->velocity().y, -0.5f);
  }
}

TEST_F(PlateTest, TearDownAndRebuildLeaveNoActivePooledObjectAndMakeNothingNew) {
  StartWith(true, true);
  ASSERT_TRUE(BuildReady(0));
  app().step(2);
  // The count of objects after the first build is the yardstick: an equal count after the rebuild
  // means the pools supplied everything.
  const std::size_t built = ctx().objectCount();
  // The root is remembered before the teardown so that its pooled children can still be searched
  // afterwards.
  game::LeveAssetController* rootObject = builder().levelRoot();
  builder().DespamAllItem();
  app().step();
  EXPECT_TRUE(builder().GetPoolActive().empty());
  // The argument includes inactive objects in the search. Without it the pooled objects that were
  // switched off would not be visited at all.
  for (auto* pooled : rootObject->gameObject().GetComponentsInChildren<game::BasePool>(true))
    EXPECT_FALSE(pooled->gameObject().activeInHierarchy()) << pooled->gameObject().name();
  ASSERT_TRUE(BuildReady(0));
  app().step(2);
  EXPECT_EQ(ctx().objectCount(), built);
}

TEST_F(PlateTest, APlateResetForReuseHandlesItsMarkersAfreshWhenItNextComesFree) {
  StartWith(false, false);
  ASSERT_TRUE(BuildReady(0));
  app().step();
  game::Iron& p = plate(0);
  // This flag records that the plate has already dealt with its markers. Left standing on a pooled
  // plate, it would make the next plate built from it ignore its own.
  ASSERT_TRUE(p.useBooster) << "set once the plate came free";
  builder().DespamAllItem();
  EXPECT_FALSE(p.useBooster);
}

TEST_F(PlateTest, AMarkedPlateComingFreeActsOnItsMarkerOnceASecondLaterTheLightningFirst) {
  struct Case {
    bool lightning, hourGlass;
    float clockGain;
  };
  // The second case has both markers and gains nothing on the clock, since the lightning goes
  // first and the hourglass is left unused. The third shows that a plate without markers adds
  // nothing either.
  const Case cases[] = {{false, true, 10}, {true, true, 0}, {false, false, 0}};
  StartWith(true, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lightning " << c.lightning << " hourglass " << c.hourGlass);
    ASSERT_TRUE(BuildReady(0));
    game::Iron& p = plate(0);
    p.hasLightning = c.lightning;
    p.hasHourGlass = c.hourGlass;
    game::FormGame& screen = *game::UIManager::instance->formGame;
    // Read again for each case, because the hourglass of the first case has already added its 10
    // seconds.
    const float clock = screen.sumTime;
    // Frees the plate by clearing its links directly, with no tap and no move, so that what
    // follows comes from the plate alone.
    for (auto& link : p.screws_holes) link.hasZidud = false;
    app().step();
    EXPECT_FALSE(p.hasLightning);
    EXPECT_EQ(p.hasHourGlass, c.lightning && c.hourGlass) << "a lightning plate uses only the lightning";
    // At 0.9 s the marker has been taken off the plate but has not acted yet; the next 0.2 s carry
    // it past the full second.
    app().advance(0.9);
    EXPECT_EQ(screen.sumTime, clock);
    app().advance(0.2);
    // An hourglass's seconds come once its small hourglass has flown to the clock.
    app().advance(game::FXStartWinStreak::kSmallGrow + game::FXStartWinStreak::kFlight + 0.1);
    EXPECT_EQ(screen.sumTime, clock + c.clockGain);
    // The plate is still free and has handled its markers, so one added now must do nothing. The
    // teardown below clears that state for the next case.
    p.hasHourGlass = true;
    app().advance(1.5);
    EXPECT_EQ(screen.sumTime, clock + c.clockGain) << "markers act only the first time the plate comes free";
    builder().DespamAllItem();
    app().step();
  }
}

TEST_F(PlateTest, TheForcedFrozenLookComesAndGoesOnAPlateWithoutIce) {
  StartWith(true, true);
  ASSERT_TRUE(BuildReady(0));
  game::Iron& p = plate(0);
  ASSERT_FALSE(p.hasIce);
  // Holds on to the plate's own material, so the end of the test can tell that the same one came
  // back and not merely a similar one.
  const auto own = p.spriteRenderer->material;
  p.LockArenaIce();
  EXPECT_TRUE(p.arenaIceLock);
  ASSERT_NE(p.gameObject().GetComponent<engine::FrozenEffect>(), nullptr);
  EXPECT_TRUE(p.gameObject().GetComponent<engine::FrozenEffect>()->enabled());
  EXPECT_NE(p.spriteRenderer->color, engine::Color::White());
  p.EndShowEffect();
  EXPECT_TRUE(p.gameObject().GetComponent<engine::FrozenEffect>()->enabled()) << "the ice-only end leaves a forced look";
  p.UnLockArenaIce();
  EXPECT_FALSE(p.arenaIceLock);
  EXPECT_FALSE(p.gameObject().GetComponent<engine::FrozenEffect>()->enabled());
  EXPECT_EQ(p.spriteRenderer->color, engine::Color::White());
  EXPECT_EQ(p.spriteRenderer->material, own);
  // Frozen a second time and not released, so that returning to the pool is what has to clear the
  // lock.
  p.LockArenaIce();
  builder().DespamAllItem();
  EXPECT_FALSE(p.arenaIceLock) << "a plate back in its pool carries no forced look";
}

TEST_F(PlateTest, ANewSkinReachesEveryRendererOfThePlate) {
  StartWith(true, true);
  ASSERT_TRUE(BuildReady(0));
  game::Iron& p = plate(0);
  ASSERT_FALSE(p.allRends.empty());
  auto skin = std::make_shared<engine::Material>();
  p.UpdateSkin(skin);
  // Compares the shared pointer itself: each renderer must use this very material, not a copy of
  // it.
  for (const auto& rend : p.allRends) EXPECT_EQ(rend->material, skin);
  EXPECT_EQ(p.spriteRenderer->material, skin);
}

// Element records name screws and plates by position in the step's lists, not by id, so a position
// outside the list must be caught while the step is being built.
TEST_F(BoardTest, ElementRecordsPointingOutsideTheStepsListsAreSkipped) {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(1, -0.6f, 0, true), HoleAt(2, 0.6f, 0, true)};
  step.ironModes = {PlateAt(1, 0, 0)};
  auto rope = [](int a, int b) {
    game::ZidudRopeModel r;
    r.s1 = a;
    r.s2 = b;
    return r;
  };
  // With two screws, positions 0 and 1 exist. The first rope is valid, the second points one past
  // the end and the third below zero, so one rope remains.
  step.zidudRopeModel = {rope(0, 1), rope(0, 2), rope(-1, 1)};
  game::StickyBombModel sticky;
  // The step has a single plate, at position 0, so 3 points at none.
  sticky.i = 3;
  step.stickyBombModels = {sticky};
  WriteLevel("LevelData_0", TwoSteps(step));
  Start();
  ASSERT_TRUE(BuildReady(0));
  app().step(5);
  const auto& ropes = game::ZidudRopeControl::instance->listRope;
  ASSERT_EQ(ropes.size(), 1u);
  // Shows that the rope kept is the valid one: of the three, only it joins position 0 to position
  // 1.
  EXPECT_EQ(ropes[0]->zidudRopeModel.s2, 1);
  const auto& bombs = game::StickyBombManager::instance->listStickyBomb;
  ASSERT_EQ(bombs.size(), 1u) << "a bomb on a plate the step lacks is made, hidden";
  EXPECT_FALSE(bombs[0]->gameObject().activeSelf());
  EXPECT_EQ(plate(0).rb->bodyType(), RigidbodyType2D::Static) << "the step plays on";
}

}  // namespace
}  // namespace nembrix::testing
