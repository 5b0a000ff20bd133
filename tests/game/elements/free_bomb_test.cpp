// Free bombs on a built board: the time and move counts, the explosion's
// reach, the bomb loss and its revive, and the knock-off by a swinging plate
// that undo takes back.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/text_renderer.h"
#include "game/board/range_check_iron.h"
#include "game/board/undo_manager.h"
#include "game/elements/item_boom_controller.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {
namespace {

using game::BoomStatus;
using game::BoomType;
using game::ItemBoomController;

// The value alive is a number of seconds for a Timer bomb and a number of moves for a Move bomb.
// The id is fixed at 1, which is enough for boards with a single bomb.
game::ItemBoomModel BombAt(float x, float y, BoomType type, float alive) {
  game::ItemBoomModel b;
  b.id = 1;
  b.transModel.position = {x, y, 0};
  b.boomType = static_cast<int>(type);
  b.valueAlive = alive;
  return b;
}

// Alpha is left out of the comparison, so a label that is fading still matches its colour.
bool SameColor(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

// Bombs are tested on a real board with two pinned plates. PlayWithBomb builds it and waits for
// the bomb to be ready. The tests then let time pass, tap screws or call the undo history
// directly, and read the bomb's status and count text along with the state of the holes and
// plates.
class FreeBombTest : public BoardControllerTest {
 protected:
  // Plate A (0, 1) on holes 0 and 1; plate B (0, -3.5) on holes 2 and 3; a free hole; one more bomb record.
  void PlayWithBomb(const game::ItemBoomModel& record, std::vector<game::HoleModel> extraHoles = {}) {
    game::StageLevelModel step;
    step.templateId = 1;
    step.holeModels = {HoleAt(1, -0.6f, 1, true), HoleAt(2, 0.6f, 1, true), HoleAt(3, -0.6f, -3.5f, true),
                       HoleAt(4, 0.6f, -3.5f, true), HoleAt(5, 2.2f, 3.5f, false)};
    // Extra holes are appended after the five fixed ones, so the first of them is hole(5) on the
    // board even though its record carries id 6.
    step.holeModels.insert(step.holeModels.end(), extraHoles.begin(), extraHoles.end());
    step.ironModes = {PlateAt(7, 0, 1), PlateAt(8, 0, -3.5f)};
    step.itemBoomModels = {record};
    Play(step);
    bomb = ctx().FindObjectOfType<ItemBoomController>();
    ASSERT_NE(bomb, nullptr);
    // The bomb is not ready as soon as the board is built, so the helper steps frames until it is.
    // Counts in the tests start from that point.
    ASSERT_TRUE(StepUntil(app(), [this] { return bomb->Status() == BoomStatus::Ready; }));
  }
  std::string Count() const { return bomb->txtTimeCowDow->text; }
  engine::Color CountColor() const { return bomb->txtTimeCowDow->color; }
  game::UndoManager& history() { return *game::UndoManager::Ins; }
  // The first tap lifts the screw and the second drives it into the target hole. Two more frames
  // let the move take effect.
  void Move(engine::Vec2 from, engine::Vec2 to) {
    Tap(from.x, from.y);
    Tap(to.x, to.y);
    app().step(2);
  }
  // The bomb-loss popup's revive.
  void Revive() { screen().ReviveBomb(&bomb->gameObject()); }

  ItemBoomController* bomb = nullptr;
};

TEST_F(FreeBombTest, ATimeBombOfSixtyTicksTurnsYellowAtTenAndExplodesThreeSecondsBeforeTheLoss) {
  PlayWithBomb(BombAt(2, -1, BoomType::Timer, 60));
  // A level clock longer than the bomb's, so the loss seen is the bomb's.
  screen().timePerLevel = 600;
  screen().SetupCountTime();
  EXPECT_EQ(Count(), "60");
  app().step();
  EXPECT_EQ(Count(), "59") << "the first tick fires at once";
  // One tick has already fired, and 48.9 s bring 48 more: 59 less 48 is 11. The half second after
  // that reaches the next tick and 10.
  app().advance(48.9);
  EXPECT_EQ(Count(), "11");
  EXPECT_TRUE(SameColor(CountColor(), ItemBoomController::kWhite));
  EXPECT_FALSE(bomb->IsWarning());
  app().advance(0.5);
  EXPECT_EQ(Count(), "10");
  EXPECT_TRUE(SameColor(CountColor(), ItemBoomController::kWarningYellow)) << "yellow exactly at the tick to 10";
  EXPECT_TRUE(bomb->IsWarning());
  // Ten more ticks bring the count to zero, but the bomb only goes off at the tick after that,
  // which the next 0.6 s contain.
  app().advance(10);
  EXPECT_EQ(Count(), "00");
  EXPECT_EQ(bomb->Status(), BoomStatus::Ready) << "its last second shows 00";
  app().advance(0.6);
  EXPECT_EQ(bomb->Status(), BoomStatus::Explosion);
  EXPECT_TRUE(board().blockPlay);
  EXPECT_FALSE(board().isAllowRangeCheck) << "the fall zone stops counting";
  // The loss is approached from both sides: 2.8 s after the sample above it has not come, and 3.2
  // s after it, it has.
  app().advance(2.8);
  EXPECT_FALSE(screen().isBlockPlay) << "no loss before 3 s";
  app().advance(0.4);
  EXPECT_TRUE(screen().isBlockPlay) << "the bomb loss is raised";
  EXPECT_TRUE(screen().isPause);
  EXPECT_FALSE(bomb->gameObject().activeSelf());
}

TEST_F(FreeBombTest, TheCountHoldsWhilePlayIsBlocked) {
  PlayWithBomb(BombAt(2, -1, BoomType::Timer, 60));
  board().BlockPlay();  // as a popup does: the level clock stops too
  screen().PauseGame();
  // Without the hold, five seconds would have taken the bomb to about 55.
  app().advance(5);
  EXPECT_GT(bomb->M_TimeRunning(), 59.9f);
  screen().ResumeGame();
  board().UnblockPlay();
  // The first tick fires at once on release and five more follow within 5.5 s, so 60 becomes 54.
  app().advance(5.5);
  EXPECT_EQ(Count(), "54");
}

TEST_F(FreeBombTest, TheBlastTakesScrewsAndIceInItsReachAndFreesOnlyThePlatesInIt) {
  // An ice screw whose hole lies within the radius in x and y though its collider is out of the circle,
  // and a plain screw just as far that keeps its place.
  game::HoleModel ice = HoleAt(6, 1.9f, 1.9f, true);
  ice.hasIce = true;
  // The bomb stands at the origin. Plate A's screws are about 1.17 away and the two extra holes
  // about 2.69, while plate B's screws lie more than 3.5 away.
  PlayWithBomb(BombAt(0, 0, BoomType::Timer, 2), {ice, HoleAt(7, 1.9f, -1.9f, true)});
  // A value of 2 ticks to 1 at once and to 0 after a second, and the explosion comes at the tick
  // after two seconds.
  app().advance(2.1);
  ASSERT_EQ(bomb->Status(), BoomStatus::Explosion);
  app().step(3);
  // Holes 0 and 1 held plate A and hole 5 is the ice screw. Each must end up empty, with its
  // collider a trigger and its screw switched off.
  for (std::size_t h : {0u, 1u, 5u}) {
    SCOPED_TRACE(h);
    EXPECT_FALSE(hole(h).hasZidud);
    EXPECT_FALSE(hole(h).hasIce);
    EXPECT_TRUE(hole(h).collider->isTrigger());
    EXPECT_FALSE(hole(h).zidud->gameObject().activeSelf());
  }
  // Holes 2 and 3 pin plate B and hole 6 is the plain screw, as far away as the ice one.
  for (std::size_t h : {2u, 3u, 6u}) EXPECT_TRUE(hole(h).hasZidud) << h;
  EXPECT_TRUE(plate(0).isFree);
  EXPECT_TRUE(plate(0).screws_holes.empty());
  EXPECT_EQ(plate(0).rb->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(plate(0).rb->gravityScale(), ItemBoomController::kBlastGravity);
  EXPECT_GT(plate(0).rb->velocity().y, 0) << "pushed up, away from the bomb below it";
  EXPECT_FALSE(plate(1).isFree);
  EXPECT_EQ(plate(1).rb->bodyType(), engine::RigidbodyType2D::Static);
}

TEST_F(FreeBombTest, APlateCentredOnTheBombIsPushedUpAndOutwardsNotLeftWithoutDirection) {
  // The plate's centre and the bomb coincide, so the offset between them is zero and gives no
  // direction. Dividing by its length would put a value that is not finite into the velocity,
  // which the check below would catch.
  PlayWithBomb(BombAt(0, 1, BoomType::Timer, 2));
  app().advance(2.1);
  ASSERT_EQ(bomb->Status(), BoomStatus::Explosion);
  app().step(3);
  const engine::Vec2 v = plate(0).rb->velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  // Along (1, 1) with the force at a tenth of a unit from the centre; gravity has taken a little of y since.
  const float push = bomb->explosionForce * (1 - 0.1f / bomb->explosionRadius) / plate(0).rb->mass();
  EXPECT_NEAR(v.x, push, 1e-3f);
  EXPECT_NEAR(v.y, push, 1);
  EXPECT_LT(v.y, push);
}

TEST_F(FreeBombTest, TheReviveRestoresTheBoardAndGivesThirtySecondsEvenWithTheUndosUsedUp) {
  PlayWithBomb(BombAt(0, 0, BoomType::Timer, 2));
  history().MaxCountUndo = 0;  // the player's undos are used up
  const engine::Vec3 stood = bomb->transform().position();
  // The wait covers the fuse and the delay before the loss, with a margin, so the revive acts on a
  // loss that has already been raised.
  app().advance(2.1 + ItemBoomController::kLossDelay + 0.2);
  ASSERT_TRUE(screen().isBlockPlay);
  ASSERT_TRUE(plate(0).isFree);
  Revive();
  // Thirty seconds are granted and the first tick follows at once, so the count reads 29 below. A
  // further 19.5 s hold 19 ticks and bring it to 10.
  app().step(2);
  EXPECT_EQ(history().CurrentCoutMove(), 0) << "the explosion's step is taken back";
  EXPECT_EQ(history().CurrentNumberUndo(), 0) << "not the player's undo";
  EXPECT_TRUE(hole(0).hasZidud);
  EXPECT_TRUE(hole(0).zidud->gameObject().activeSelf());
  EXPECT_FALSE(plate(0).isFree);
  EXPECT_EQ(plate(0).screws_holes.size(), 2u);
  EXPECT_EQ(plate(0).rb->bodyType(), engine::RigidbodyType2D::Static);
  EXPECT_EQ(bomb->Status(), BoomStatus::Ready);
  EXPECT_TRUE(bomb->gameObject().activeSelf());
  EXPECT_EQ(bomb->transform().position().x, stood.x);
  EXPECT_FALSE(board().blockPlay);
  EXPECT_TRUE(board().isAllowRangeCheck);
  EXPECT_EQ(Count(), "29");
  app().advance(19.5);
  EXPECT_EQ(Count(), "10");
  EXPECT_EQ(bomb->Status(), BoomStatus::Ready);
}

TEST_F(FreeBombTest, AMoveBombOfTwelveFollowsMovesAndUndosAndExplodesOnTheTwelfthMove) {
  PlayWithBomb(BombAt(2, -1, BoomType::Move, 12));
  app().step(3);  // registered two frame ends after its reset
  EXPECT_EQ(Count(), "12");
  struct Case {
    int moves;
    const char* count;
    engine::Color color;
  };
  const Case cases[] = {{1, "11", ItemBoomController::kWhite},
                        {6, "06", ItemBoomController::kWhite},
                        {7, "05", ItemBoomController::kRed},
                        {11, "01", ItemBoomController::kRed}};
  int made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    // SaveForUndo stands in for a move. The counter carries over from case to case, so the second
    // case adds only five moves to reach six.
    for (; made < c.moves; ++made) history().SaveForUndo();
    EXPECT_EQ(Count(), c.count);
    EXPECT_TRUE(SameColor(CountColor(), c.color));
    EXPECT_EQ(bomb->lblDmg->text, "-1");
  }
  // From eleven moves back to ten, the count goes from 01 to 02. The next save returns to eleven
  // and the one after it reaches twelve.
  history().Undo();
  EXPECT_EQ(Count(), "02");
  EXPECT_EQ(bomb->lblDmg->text, "+1");
  EXPECT_TRUE(SameColor(bomb->lblDmg->color.WithAlpha(1), {0, 1, 0, 1}));
  history().SaveForUndo();
  EXPECT_EQ(bomb->Status(), BoomStatus::Ready);
  history().SaveForUndo();
  EXPECT_EQ(bomb->Status(), BoomStatus::Explosion) << "the move that brings the step's count to 12";
  EXPECT_EQ(Count(), "00");
  app().advance(ItemBoomController::kLossDelay + 0.2);
  Revive();
  // The limit grows from 12 to 17 while the twelve moves made still count, which leaves the 05
  // shown below.
  EXPECT_EQ(bomb->GetTimeAlive(), 17) << "five more moves";
  EXPECT_EQ(Count(), "05");
}

TEST_F(FreeBombTest, ASwingingPlateKnocksTheBombOffAndTheUndoOfThatMoveReturnsItReady) {
  // The bomb lies under plate A: no knock-off while two screws pin it.
  PlayWithBomb(BombAt(0.3f, 0.9f, BoomType::Move, 12));
  app().step(3);
  const engine::Vec3 stood = bomb->transform().position();
  app().advance(1);
  EXPECT_EQ(bomb->Status(), BoomStatus::Ready);
  // The right screw of plate A goes to the free hole, leaving the plate hanging on its left screw
  // at (-0.6, 1).
  Move({0.6f, 1}, {2.2f, 3.5f});
  app().advance(0.5);
  EXPECT_EQ(bomb->Status(), BoomStatus::Dow) << "the plate swings on one screw and touches it";
  EXPECT_TRUE(bomb->collider2->isTrigger());
  // The bomb stays active while it falls and is switched off only after this time. The undo below
  // therefore has to bring back a hidden object.
  app().advance(ItemBoomController::kDowSeconds);
  EXPECT_FALSE(bomb->gameObject().activeSelf());
  history().Undo();
  app().step();
  EXPECT_EQ(bomb->Status(), BoomStatus::Ready);
  EXPECT_TRUE(bomb->gameObject().activeSelf());
  EXPECT_FALSE(bomb->collider2->isTrigger());
  EXPECT_NEAR(bomb->transform().position().x, stood.x, 1e-4);
  EXPECT_NEAR(bomb->transform().position().y, stood.y, 1e-4);
  EXPECT_EQ(Count(), "12");
  history().SaveForUndo();
  EXPECT_EQ(Count(), "11") << "it hears the moves again";
}

TEST_F(FreeBombTest, ABombKnockedOffBeforeAnyMoveNeverComesBack) {
  PlayWithBomb(BombAt(2, -1, BoomType::Timer, 60));
  // The knock-off comes before the first SaveForUndo, so the only step that can be undone is later
  // than the fall and cannot reverse it.
  bomb->BoomDow(bomb->transform().position());
  history().SaveForUndo();
  history().Undo();
  EXPECT_EQ(bomb->Status(), BoomStatus::Dow);
}

TEST_F(FreeBombTest, ABombRecordOfNoKnownKindIsSkipped) {
  game::ItemBoomModel odd = BombAt(2, -1, BoomType::Timer, 60);
  // The bad record must cost only the bomb: the plate in the same step is still built.
  odd.boomType = 7;
  game::StageLevelModel step;
  step.holeModels = {HoleAt(1, -0.6f, 1, true), HoleAt(2, 0.6f, 1, true)};
  step.ironModes = {PlateAt(7, 0, 1)};
  step.itemBoomModels = {odd};
  Play(step);
  EXPECT_EQ(ctx().FindObjectOfType<ItemBoomController>(), nullptr);
  EXPECT_EQ(root().irons.size(), 1u);
}

TEST(BoomCountText, WholePartWithTwoDigitsAtLeast) {
  // The fraction is dropped and not rounded, so 59.99 gives 59. Values below zero show as 00, and
  // three digits are kept whole.
  const std::pair<float, const char*> cases[] = {{60, "60"}, {59.99f, "59"}, {7.5f, "07"}, {0.4f, "00"}, {-2, "00"}, {120, "120"}};
  for (const auto& [count, text] : cases) EXPECT_EQ(game::BoomCountText(count), text) << count;
}

}  // namespace
}  // namespace nembrix::testing
