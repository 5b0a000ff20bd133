// The hammer booster on the board: the pop-in and the tap guard, the aiming
// that blocks play and pauses the countdown, and the strike that breaks the
// chosen loose plate.

#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/booster_hammer_manager.h"
#include "game/board/booster_hammer_move_control.h"
#include "game/board/level.h"
#include "game/board/object_shaker.h"
#include "game/board/range_check_iron.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {
namespace {

// Most tests start the hammer with UseHammer, let time pass until it aims, then tap the loose
// plate at (0, -1) or the pinned one at (0, 2). Plates are found by their place in the root's
// list, so plate(1) is the loose one only while both are listed.
class HammerTest : public BoardControllerTest {
 protected:
  // A plate pinned by two screws up top and a loose plate held still below it.
  void PlayWithLoosePlate() {
    game::StageLevelModel step;
    step.templateId = 1;
    step.holeModels = {HoleAt(1, -0.6f, 2, true), HoleAt(2, 0.6f, 2, true), HoleAt(3, 2.2f, 3.5f, false)};
    step.ironModes = {PlateAt(7, 0, 2), PlateAt(8, 0, -1, 2, 1, 2)};
    Play(step);
    // Nothing screws this plate down, so without this it would fall away from (0, -1), where the
    // tests tap.
    loose().rb->SetGravityScale(0);
    // Waits until physics has taken the plate over as a moving body, so each test starts with a
    // plate that already counts as loose.
    ASSERT_TRUE(StepUntil(app(), [this] { return loose().rb->bodyType() == engine::RigidbodyType2D::Dynamic; }));
    // Adds up the amounts the event reports, not the number of times it fires.
    game::RangeCheckIron::Instance()->OnIronDropClaim.Add([this](int n) { claims += n; });
  }
  game::Iron& loose() { return plate(1); }
  void UseHammer() {
    // The flag goes up before the call, as for a booster in use; the strike takes it down again.
    boosters().usingHammer = true;
    root().UserBoosterHammer();
  }

  int claims = 0;
};

TEST_F(HammerTest, TheHammerAimsAfterItsPopInAndIgnoresTapsInItsFirstSixTenthsOfASecond) {
  PlayWithLoosePlate();
  // Held by reference because the strike removes the plate from the root's list, after which
  // loose() would no longer find it.
  game::Iron& target = loose();
  UseHammer();
  ASSERT_NE(game::ObjectShaker::Instance.get(), nullptr) << "a shaker is added for the hammer";
  EXPECT_FALSE(board().blockPlay);
  // Chosen to fall after the pop-in, when aiming has begun, but before the tap guard ends at 0.6
  // s.
  app().advance(0.55);
  EXPECT_TRUE(board().blockPlay) << "aiming";
  EXPECT_TRUE(screen().isPause) << "the countdown stops while aiming";
  Tap(0, -1);
  EXPECT_TRUE(board().blockPlay) << "a tap inside the guard is ignored";
  // Brings the total to 0.65 s, just past the guard, so the next tap is judged by the plate it
  // hits and not by its time.
  app().advance(0.1);
  Tap(0, 2);
  EXPECT_TRUE(board().blockPlay) << "a pinned plate is no target while a loose one remains";
  // Read after the two refused taps, so the one extra move below belongs to the strike alone.
  const int moves = board().countMove;
  Tap(0, -1);
  EXPECT_FALSE(board().blockPlay);
  EXPECT_FALSE(screen().isPause) << "the countdown runs again at the tap, before the strike";
  EXPECT_FALSE(boosters().usingHammer);
  EXPECT_EQ(board().countMove, moves + 1) << "a strike is a move";
  app().advance(0.75);
  EXPECT_TRUE(target.gameObject().activeSelf()) << "the impact comes 0.8 s after the tap";
  // Now 0.95 s after the tap: past the impact at 0.8 s and the break at 0.9 s.
  app().advance(0.2);
  EXPECT_FALSE(target.gameObject().activeSelf()) << "broken 0.1 s after the impact";
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(root().irons.size(), 1u);
  EXPECT_TRUE(plate(0).gameObject().activeSelf());
}

TEST_F(HammerTest, WhileAimingTheLoosePlatesGlowAndThePinnedOnesTurnGrey) {
  PlayWithLoosePlate();
  game::Iron& pinned = plate(0);
  // Keeps the material from before aiming, to prove that the very same one is put back and not a
  // lookalike.
  const auto wood = pinned.spriteRenderer->material;
  UseHammer();
  app().advance(0.7);
  auto* aim = ctx().FindObjectOfType<game::BoosterHammerMoveControl>();
  ASSERT_NE(aim, nullptr);
  EXPECT_EQ(pinned.spriteRenderer->material, aim->colorGray);
  EXPECT_FLOAT_EQ(pinned.spriteRenderer->color.r, aim->colorIron.r);
  const auto& glow = loose().spriteRenderer->material;
  EXPECT_GE(glow->GetFloat(engine::kMaterialGlow), 1) << "the loose plate glows";
  EXPECT_NE(glow, plate(0).spriteRenderer->material);
  Tap(0, -1);
  EXPECT_EQ(pinned.spriteRenderer->material, wood) << "its own look back at the tap";
  EXPECT_GE(loose().spriteRenderer->material->GetFloat(engine::kMaterialGlow), 1) << "the chosen plate keeps its glow";
  // The material returns at the tap but the tint fades back over kUngrey seconds, so the colour is
  // checked only after that time plus a small margin.
  app().advance(game::BoosterHammerMoveControl::kUngrey + 0.05);
  EXPECT_FLOAT_EQ(pinned.spriteRenderer->color.r, 1) << "the grey fades";
}

TEST_F(HammerTest, InDragModeTheHammerFollowsTheFingerAndStrikesWhereItIsLetGo) {
  PlayWithLoosePlate();
  engine::GameObject* hand = nullptr;
  // The second pass runs in the same app, so whatever the first drag recorded is still there and
  // the hint must stay hidden.
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    UseHammer();
    auto* aim = ctx().FindObjectOfType<game::BoosterHammerMoveControl>();
    ASSERT_NE(aim, nullptr);
    // Switches from tapping a plate to dragging the hammer, and is set before aiming starts.
    aim->selectIron = false;
    engine::GameObject& parent = ctx().CreateGameObject("Hint", &aim->transform());
    aim->handTutSpr = &ctx().CreateGameObject("Hand", &parent.transform()).AddComponent<engine::SpriteRenderer>();
    aim->sprHand = {"open", "press", "half"};
    parent.SetActive(false);  // as a scene's hint starts
    hand = &parent;
    app().advance(0.7);
    ASSERT_TRUE(board().blockPlay) << "aiming";
    EXPECT_EQ(aim->firstTimeUsed, use == 0) << "the hint plays on the device's first drag";
    EXPECT_EQ(hand->activeSelf(), use == 0);
    auto* input = ctx().GetSubsystem<engine::Input>();
    const engine::Vec3 start = aim->transform().position();
    const int moves = board().countMove;
    // Press, move and release each get a frame of their own, so the control sees them as three
    // separate events. The move is 60 units to the right, and only its direction is checked.
    input->InjectPointerDown({100, 300});
    app().step();
    input->InjectPointerMove({160, 300});
    app().step();
    EXPECT_GT(aim->transform().position().x, start.x) << "dragged right";
    EXPECT_TRUE(board().blockPlay);
    input->InjectPointerUp({160, 300});
    app().step();
    EXPECT_FALSE(board().blockPlay) << "let go: the strike";
    EXPECT_EQ(board().countMove, moves + 1);
    EXPECT_FALSE(hand->activeSelf());
    // Lets the strike run its course before the next pass calls for a hammer again.
    app().advance(2.5);
  }
}

TEST_F(HammerTest, AHammerPutAwayWhileAimingLeavesTheBoardAsItWas) {
  PlayWithLoosePlate();
  const auto wood = plate(0).spriteRenderer->material;
  UseHammer();
  app().advance(0.7);
  ASSERT_TRUE(board().blockPlay);
  const int moves = board().countMove;
  game::BoosterHammerManager::Intance->PutAwayHammer();
  // The checks come a frame later, by which time the aiming control must be gone from the scene.
  app().step();
  EXPECT_FALSE(board().blockPlay);
  EXPECT_FALSE(screen().isPause) << "the countdown runs again";
  EXPECT_EQ(plate(0).spriteRenderer->material, wood);
  EXPECT_FLOAT_EQ(loose().spriteRenderer->material->GetFloat(engine::kMaterialGlow), 0) << "no glow left";
  EXPECT_EQ(ctx().FindObjectOfType<game::BoosterHammerMoveControl>(), nullptr);
  // Longer than the 0.9 s from tap to break, so a strike still pending would have shown itself by
  // now.
  app().advance(2);
  EXPECT_EQ(board().countMove, moves) << "no strike, no move";
  EXPECT_TRUE(loose().gameObject().activeSelf());
}

TEST_F(HammerTest, BreakingTheLastPlateWinsAQuarterSecondAfterTheBreak) {
  PlayWithLoosePlate();
  // Drops the pinned plate from the root's list, leaving the loose one as the last. From here
  // plate(1), and so loose(), must not be used, and the test aims by position instead.
  root().irons.erase(root().irons.begin());
  UseHammer();
  app().advance(0.7);
  Tap(0, -1);
  // The break comes 0.9 s after the tap and the win 0.25 s later, at 1.15 s. This check at 1.05 s
  // and the next at 1.25 s lie on either side of it.
  app().advance(1.05);
  EXPECT_FALSE(data().isNextLevel);
  app().advance(0.2);
  EXPECT_TRUE(data().isNextLevel) << "won";
}

}  // namespace
}  // namespace nembrix::testing
