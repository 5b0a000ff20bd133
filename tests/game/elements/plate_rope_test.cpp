// Plate ropes: chains of hinged segments tying two plates, built with the step and gone with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/board/iron.h"
#include "game/elements/create_rope_asset_controller.h"
#include "game/elements/item_rope_controller.h"
#include "game/elements/rope_hinge_joint_controller.h"
#include "tests/game/elements/board_elements_fixture.h"

namespace nembrix::testing {
namespace {

using game::CreateRopeAssetController;
using game::LineOverflowMode;

// Checks how a rope between two plates is counted out, hinged, guarded against stretching and torn
// down. The first test needs no board and calls the segment arithmetic alone; the others play a
// step from RopeStep and reach the one built rope through the fixture. Two plates start fully
// screwed, and tests either inspect the chain at rest or move screws away and let physics run.
// Play has to come before any use of the rope accessors, since they read the controller that the
// build fills.
TEST(PlateRopeCount, SegmentsBySpanAndOverflowMode) {
  struct Case {
    float spans;  // in spacings
    int extend, shrink, round;
  };
  // The count is the number of spacings made whole, plus one for the segment at the far end.
  // Extend rounds up, Shrink down, and Round to the nearest with a tie going to the even number:
  // 4.5 becomes 4 and gives 5, while 5.5 becomes 6 and gives 7.
  const Case cases[] = {{4, 5, 5, 5}, {4.5f, 6, 5, 5}, {5.5f, 7, 6, 7}, {4.1f, 6, 5, 5}};
  constexpr float h = 0.2f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spans);
    EXPECT_EQ(CreateRopeAssetController::SegmentCount(c.spans * h, h, LineOverflowMode::Extend), c.extend);
    EXPECT_EQ(CreateRopeAssetController::SegmentCount(c.spans * h, h, LineOverflowMode::Shrink), c.shrink);
    EXPECT_EQ(CreateRopeAssetController::SegmentCount(c.spans * h, h, LineOverflowMode::Round), c.round);
  }
  EXPECT_EQ(CreateRopeAssetController::SegmentCount(1, 0, LineOverflowMode::Extend), 0) << "no spacing, no segment";
}

// Each anchor lies on its own plate but away from that plate's screws. The four free holes give
// each of the four screws a separate place to go.
constexpr engine::Vec2 kOnA{-0.7f, 2}, kOnB{1.5f, 1.5f};
constexpr engine::Vec2 kA1{-2.2f, 2}, kA2{-1.6f, 2}, kB1{1.3f, 0.8f}, kB2{1.7f, 0.8f};
constexpr engine::Vec2 kFree1{3, 4}, kFree2{-3, 4}, kFree3{0, 4.5f}, kFree4{2, 4.5f};

// Plate A on two screws at the top left, plate B on two screws to the right, a rope from A to B.
game::StageLevelModel RopeStep() {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(0, kA1.x, kA1.y, true),         HoleAt(1, kA2.x, kA2.y, true),
                     HoleAt(2, kB1.x, kB1.y, true),         HoleAt(3, kB2.x, kB2.y, true),
                     HoleAt(4, kFree1.x, kFree1.y, false),  HoleAt(5, kFree2.x, kFree2.y, false),
                     HoleAt(6, kFree3.x, kFree3.y, false),  HoleAt(7, kFree4.x, kFree4.y, false)};
  step.ironModes = {PlateAt(0, -1.5f, 2, 2, 0.6f, 1), PlateAt(1, 1.5f, 1, 1.2f, 1.2f, 2)};
  game::ItemRopeModel rope;
  rope.FirstSegment.position = {kOnA.x, kOnA.y, 0};
  // The hinge ids are the ids given to PlateAt above, so the chain starts on plate 0 and ends on
  // plate 1.
  rope.FirstSegment.ironHingeId = 0;
  rope.LastSegment.position = {kOnB.x, kOnB.y, 0};
  rope.LastSegment.ironHingeId = 1;
  step.itemRopeModels = {rope};
  return step;
}

class PlateRopeTest : public ElementsTest {
 public:
  CreateRopeAssetController& ropes() { return *CreateRopeAssetController::Instance(); }
  game::RopeHingeJointController& rope() {
    // The list holds transforms, so the controller is looked up on the same object. With no rope
    // built, at(0) throws.
    return *ropes().Ropes.at(0)->gameObject().GetComponent<game::RopeHingeJointController>();
  }
};

TEST_F(PlateRopeTest, TheChainSpansTheAnchorsAndHangsOnBothPlates) {
  game::StageLevelModel step = RopeStep();
  // Halfway between the anchors is (0.4, 1.75), clear of both plates, so the extra screw can only
  // meet the chain itself.
  const engine::Vec2 middle = (kOnA + kOnB) * 0.5f;
  step.holeModels.push_back(HoleAt(8, middle.x, middle.y, true));  // a screw right under the chain
  Play(step);
  ASSERT_EQ(ropes().Ropes.size(), 1u);
  game::RopeHingeJointController& chain = rope();
  const float span = (kOnB - kOnA).Length();
  EXPECT_FLOAT_EQ(chain.distance, span);
  EXPECT_GT(chain.segmentHeight, 0);
  const auto& segments = chain.itemRopeControllers;
  ASSERT_EQ(static_cast<int>(segments.size()),
            CreateRopeAssetController::SegmentCount(span, chain.segmentHeight, LineOverflowMode::Extend));
  EXPECT_TRUE(segments.front()->coll2D->isTrigger()) << "the ends pass through their plates";
  EXPECT_TRUE(segments.back()->coll2D->isTrigger());
  // An end segment has no neighbour on its outer side and points at its own transform there, so
  // neither link is null.
  EXPECT_EQ(segments.front()->previousSegment.get(), &segments.front()->transform());
  EXPECT_EQ(segments.back()->nextSegment.get(), &segments.back()->transform());
  // Hinges run backwards along the chain: the first segment holds on to plate A's body, and the
  // next one to the segment before it.
  EXPECT_EQ(segments.front()->hingeJoint2D->connectedBody(), plate(0).rb.get());
  EXPECT_EQ(segments[1]->hingeJoint2D->connectedBody(), segments[0]->segRigidbody.get());
  EXPECT_TRUE(segments[1]->hingeJoint2D->useLimits());
  EXPECT_FLOAT_EQ(segments[1]->hingeJoint2D->limits().max, 45);
  // Picks the segment whose centre is nearest the extra screw, so the check does not depend on how
  // many segments the span needs.
  const auto over = std::min_element(segments.begin(), segments.end(), [&](const auto& a, const auto& b) {
    return (a->transform().position().xy() - middle).Length() < (b->transform().position().xy() - middle).Length();
  });
  EXPECT_TRUE((*over)->coll2D->isTrigger()) << "a segment lying over a screw passes it";
  // An inner segment away from the screw stays solid, which shows that passing through is the
  // exception.
  EXPECT_FALSE(segments[1]->coll2D->isTrigger());
}

// Plate B loses both screws first and must hang from A; then A loses one screw and swings, and
// finally the other. The order matters, because each stage starts from the pose the last one left.
// isTrigger tells whether a plate has reached the fall zone.
TEST_F(PlateRopeTest, APlateLetGoHangsOnTheOtherByItsRopeAndBothFallOnceBothAreFree) {
  Play(RopeStep());
  MoveScrew(kB1, kFree1);
  MoveScrew(kB2, kFree2);
  app().advance(3);
  EXPECT_GT(plate(1).transform().position().y, -8) << "the rope holds the loose plate up";
  EXPECT_FALSE(plate(1).isTrigger);
  const float before = plate(0).transform().rotation();
  MoveScrew(kA2, kFree3);
  app().advance(1.5);
  EXPECT_GT(std::abs(plate(0).transform().rotation() - before), 20) << "on one screw, the plate is dragged round by the other";
  MoveScrew(kA1, kFree4);
  app().advance(4);
  EXPECT_TRUE(plate(0).isTrigger);
  EXPECT_TRUE(plate(1).isTrigger) << "tied together, both reach the fall zone";
}

TEST_F(PlateRopeTest, AStretchedSegmentIsStoppedAndMadeHeavyUntilTheSpanIsBack) {
  Play(RopeStep());
  game::ItemRopeController& middle = *rope().itemRopeControllers.at(3);
  ASSERT_TRUE(middle.m_IsCheckDistnce);
  // The neighbours of an inner segment lie two spacings apart, and the limit is 1.3 times that: 2
  // * 1.3 = 2.6 segment heights.
  EXPECT_NEAR(middle.m_Distance, 2.6f * rope().segmentHeight, 1e-3f);
  engine::Transform& next = *middle.nextSegment;
  const engine::Vec3 was = next.position();
  next.SetPosition({was.x + 5, was.y, was.z});
  // Called directly, with no step after the move, so the hinges get no chance to pull the
  // neighbour back before the check.
  EXPECT_TRUE(middle.ResetPosition());
  EXPECT_FLOAT_EQ(middle.segRigidbody->mass(), game::ItemRopeController::kStiffMass);
  // Putting one neighbour on top of the other makes their distance zero, well under the limit.
  next.SetPosition(middle.previousSegment->position());
  EXPECT_FALSE(middle.ResetPosition());
  EXPECT_FLOAT_EQ(middle.segRigidbody->mass(), game::ItemRopeController::kMass);
}

TEST_F(PlateRopeTest, NoRopeIsLeftAfterTheTearDown) {
  Play(RopeStep());
  // Both references are taken before the teardown, because the list they come from is emptied by
  // it. The list is checked at once, the objects only after a step.
  engine::Ref<engine::Transform> built = ropes().Ropes.at(0);
  engine::Ref<game::ItemRopeController> segment = rope().itemRopeControllers.at(0);
  builder().DespamAllItem();
  EXPECT_TRUE(ropes().Ropes.empty());
  app().step();
  EXPECT_FALSE(built.get());
  EXPECT_FALSE(segment.get()) << "its segments went with it";
}

}  // namespace
}  // namespace nembrix::testing
