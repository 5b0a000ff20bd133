// Bodies, their colliders and hinges: how they move and how they come apart.

#include <cmath>

#include "tests/engine/physics/physics_test_scene.h"

namespace nembrix::testing {
namespace {

using engine::ForceMode2D;
using engine::RigidbodyType2D;
using engine::Vec2;

TEST_F(PhysicsScene, AChildColliderMovesWithItsParentsBody) {
  auto& plate = Object("plate", {0, 0});
  auto& body = Body(plate, RigidbodyType2D::Dynamic);
  auto& child = ctx().CreateGameObject("hole", &plate.transform());
  child.transform().SetLocalPosition({2, 0, 0});
  auto& hole = Circle(child, 0.25f);
  // The child has no body of its own, so its collider belongs to the body on the parent.
  EXPECT_EQ(hole.attachedRigidbody(), &body);
  t.advance(1.0);
  const Vec2 at = child.transform().position().xy();
  EXPECT_LT(at.y, -4.f);
  EXPECT_TRUE(hole.OverlapPoint(at));
  // The plate has fallen more than 4 units and the hole's radius is 0.25, so the starting point
  // must be clear of it. A collider left behind at its old place would fail here.
  EXPECT_FALSE(hole.OverlapPoint({2, 0}));
}

TEST_F(PhysicsScene, AColliderWithoutABodyIsStaticGround) {
  auto& ground = Object("ground", {0, -1});
  auto& floor = Box(ground, {10, 1});
  EXPECT_EQ(floor.attachedRigidbody(), nullptr);
  auto& ball = Object("ball", {0, 1});
  Body(ball, RigidbodyType2D::Dynamic);
  Circle(ball, 0.5f);
  t.advance(2.0);
  // The floor's top is at -1 + 0.5 = -0.5, and the ball's radius of 0.5 puts its resting centre at
  // 0.
  EXPECT_NEAR(ball.transform().position().y, 0.f, 0.02f) << "resting on the floor";
  EXPECT_EQ(ground.transform().position().xy(), Vec2(0, -1));
}

TEST_F(PhysicsScene, MovingTheTransformTeleportsAndWakesTheBody) {
  auto& ground = Object("ground", {0, -1});
  Box(ground, {40, 1});
  auto& ball = Object("ball", {0, 1});
  auto& body = Body(ball, RigidbodyType2D::Dynamic);
  Circle(ball, 0.5f);
  t.advance(3.0);
  // An ASSERT, because the later IsAwake check proves a wake-up only if the body was asleep before
  // the move.
  ASSERT_FALSE(body.IsAwake()) << "at rest it sleeps";
  ball.transform().SetPosition({5, 3, 0});
  t.step(2);
  EXPECT_TRUE(body.IsAwake());
  EXPECT_NEAR(body.position().x, 5.f, 1e-4f);
  EXPECT_LT(body.position().y, 3.f) << "and falls from there";
  // Two steps of falling cover only a short way from y = 3. The bounds on both sides show that the
  // body started at the new place and is moving again.
  EXPECT_GT(body.position().y, 2.5f);
}

TEST_F(PhysicsScene, ImpulsesFollowTheMass) {
  // Without gravity, the velocities below come from the impulses alone.
  physics().SetGravity({0, 0});
  auto& go = Object("plate", {0, 0});
  auto& body = Body(go, RigidbodyType2D::Dynamic);
  Box(go, {2, 2});
  body.SetMass(2);
  body.AddForce({4, 0}, ForceMode2D::Impulse);
  // An impulse changes velocity by impulse / mass, here 4 / 2 = 2, at once and without a step.
  // Applied to the body as a whole, it adds no spin.
  EXPECT_NEAR(body.velocity().x, 2.f, 1e-5f);
  EXPECT_NEAR(body.angularVelocity(), 0.f, 1e-5f);
  // The force comes first, then the world point. The torque is x * Fy - y * Fx = 1 * 1 - 0 * 0 =
  // 1, which is positive and so counter-clockwise.
  body.AddForceAtPosition({0, 1}, {1, 0}, ForceMode2D::Impulse);
  EXPECT_GT(body.angularVelocity(), 0.f) << "pushed up at its right edge it turns counter-clockwise";
  t.step(10);
  EXPECT_GT(go.transform().rotation(), 0.f);
}

TEST_F(PhysicsScene, ForcesOnStaticAndKinematicBodiesDoNothing) {
  for (RigidbodyType2D type : {RigidbodyType2D::Static, RigidbodyType2D::Kinematic}) {
    auto& go = Object("plate", {0, 0});
    auto& body = Body(go, type);
    Box(go, {1, 1});
    body.AddForce({100, 0}, ForceMode2D::Impulse);
    body.AddTorque(100, ForceMode2D::Impulse);
    t.step(5);
    // Compared exactly, with no tolerance: these bodies must not drift at all.
    EXPECT_EQ(go.transform().position().xy(), Vec2(0, 0));
    EXPECT_EQ(go.transform().rotation(), 0.f);
  }
}

TEST_F(PhysicsScene, MovePositionCarriesAKinematicBodyThroughOneStep) {
  auto& go = Object("lock", {0, 0});
  auto& body = Body(go, RigidbodyType2D::Kinematic);
  Box(go, {1, 1});
  body.MovePosition({1, 1.5f});
  t.advance(0.1);  // one step moves it, the next ones keep it there
  EXPECT_NEAR(go.transform().position().x, 1.f, 1e-4f);
  EXPECT_NEAR(go.transform().position().y, 1.5f, 1e-4f);
  // The velocity that carried the body to its target has to be gone after that one step, or the
  // remaining steps would push it past {1, 1.5}.
  EXPECT_EQ(body.velocity(), Vec2(0, 0));
}

TEST_F(PhysicsScene, AnUnsimulatedBodyNeitherMovesNorAnswersQueries) {
  auto& go = Object("plate", {0, 0});
  auto& body = Body(go, RigidbodyType2D::Dynamic);
  Box(go, {1, 1});
  body.SetSimulated(false);
  t.step(10);
  EXPECT_EQ(go.transform().position().xy(), Vec2(0, 0));
  EXPECT_TRUE(physics().OverlapPointAll({0, 0}).empty());
  body.SetSimulated(true);
  // No step runs after simulation is switched back on, so the collider has to answer queries again
  // at once. It is still at the origin because the body did not fall meanwhile.
  EXPECT_EQ(physics().OverlapPointAll({0, 0}).size(), 1u);
}

TEST_F(PhysicsScene, RemovingTheBodyLeavesItsCollidersToTheWorld) {
  auto& go = Object("plate", {0, 0});
  auto& body = Body(go, RigidbodyType2D::Dynamic);
  // The hinge depends on the body, so destroying the body below also has to cope with a live joint
  // on the same object.
  auto& hinge = go.AddComponent<engine::HingeJoint2D>();
  hinge.SetAnchor({0.5f, 0});
  auto& box = Box(go, {1, 1});
  t.step(3);
  ctx().Destroy(body);
  // The results are checked only after another step, not straight after Destroy.
  t.step(1);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  // The position is read once the body is gone. The ten steps after it must leave the plate
  // exactly there, as static geometry that still answers OverlapPoint.
  const Vec2 at = go.transform().position().xy();
  t.step(10);
  EXPECT_EQ(go.transform().position().xy(), at);
  EXPECT_TRUE(box.OverlapPoint(at));
}

TEST_F(PhysicsScene, AddingABodyTakesOverTheCollidersBelowIt) {
  auto& go = Object("plate", {0, 0});
  auto& child = ctx().CreateGameObject("piece", &go.transform());
  auto& box = Box(child, {1, 1});
  // The collider starts out static. This makes the next check show a takeover, not an attachment
  // that was there from the start.
  ASSERT_EQ(box.attachedRigidbody(), nullptr);
  auto& body = Body(go, RigidbodyType2D::Dynamic);
  // The takeover happens as the body is added, with no step in between, and reaches colliders on
  // child objects.
  EXPECT_EQ(box.attachedRigidbody(), &body);
  t.advance(0.5);
  EXPECT_LT(child.transform().position().y, -0.5f);
}

TEST_F(PhysicsScene, DestroyingABodyWithItsCollidersAndHingesLeavesNothingBehind) {
  auto& hole = Object("hole", {0, 0});
  auto& holeBody = Body(hole, RigidbodyType2D::Static);
  auto& plate = Object("plate", {1, 0});
  Body(plate, RigidbodyType2D::Dynamic);
  Box(plate, {2, 1});
  auto& hinge = plate.AddComponent<engine::HingeJoint2D>();
  hinge.SetConnectedBody(&holeBody);
  // The plate's local (-1, 0) lies at the world origin, the centre of the hole it is hinged to.
  hinge.SetAnchor({-1, 0});
  t.step(10);
  ctx().Destroy(hole);  // the hinge's other end goes first
  // These steps run while the hinge still exists but the body it was connected to is gone.
  t.step(5);
  ctx().Destroy(plate);
  t.step(5);
  EXPECT_TRUE(physics().OverlapCircleAll({0, 0}, 5).empty());
}

// A plate 2 long, hinged at its left end and starting level, so gravity swings it down clockwise
// and its rotation goes negative. Its centre stays 1 unit from the pin while the joint holds. A
// break removes the hinge component, so tests that expect one ask the plate for the component
// afterwards instead of using the hinge pointer.
class HangingPlate : public PhysicsScene {
 protected:
  void SetUp() override {
    auto& go = Object("plate", {1, 0});
    plate = &go;
    body = &Body(go, RigidbodyType2D::Dynamic);
    Box(go, {2, 0.5f});
    hinge = &go.AddComponent<engine::HingeJoint2D>();
    hinge->SetAnchor({-1, 0});  // pinned to the world at (0, 0)
  }
  engine::GameObject* plate = nullptr;
  engine::Rigidbody2D* body = nullptr;
  engine::HingeJoint2D* hinge = nullptr;
};

TEST_F(HangingPlate, TheConnectedAnchorIsTakenWhenTheJointIsMade) {
  // Nobody sets the connected anchor: it is worked out from the plate at (1, 0) and the anchor
  // (-1, 0), giving (0, 0).
  EXPECT_EQ(hinge->connectedAnchor(), Vec2(0, 0));
  t.advance(0.5);
  // Switching the hinge off and on makes the joint anew, so the connected anchor is taken again
  // from where the plate's anchor is at that moment, after half a second of swinging.
  hinge->SetEnabled(false);
  const Vec2 pin = plate->transform().TransformPoint(hinge->anchor());
  hinge->SetEnabled(true);
  EXPECT_NEAR(hinge->connectedAnchor().x, pin.x, 1e-5f);
  EXPECT_NEAR(hinge->connectedAnchor().y, pin.y, 1e-5f);
}

TEST_F(HangingPlate, LimitsStopTheSwing) {
  hinge->SetUseLimits(true);
  hinge->SetLimits({-30, 30});
  t.advance(2.0);
  // The plate swings clockwise into the lower limit. The first bound allows one degree of give
  // past -30; the second shows that it really swung that far.
  EXPECT_GT(plate->transform().rotation(), -31.f);
  EXPECT_LT(plate->transform().rotation(), -25.f);
}

TEST_F(HangingPlate, ABreakForceBreaksTheJointOnceAndTheComponentGoes) {
  hinge->SetBreakForce(5);  // the plate (mass 1) pulls harder than that as it swings
  int breaks = 0;
  hinge->OnJointBreak2D.Add([&](engine::HingeJoint2D& broken) {
    EXPECT_EQ(&broken, hinge);
    ++breaks;
  });
  t.advance(1.0);
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(plate->GetComponent<engine::HingeJoint2D>(), nullptr);
  // While pinned, the centre cannot get below about -1, so -2 is reached only by a plate in free
  // fall.
  EXPECT_LT(plate->transform().position().y, -2.f) << "nothing holds it any more";
}

// Alike weak joints side by side break in the same step, a strong one among them holds: each
// weak one breaks in that step and is told once, whatever broke just before it in the world's list.
TEST_F(PhysicsScene, JointsBreakingInOneStepAreEachToldOnce) {
  // The strong joint is in the middle, with weak ones made both before and after it. Taking joints
  // out while going through the world's list must not skip or repeat a neighbour.
  const float forces[] = {5, 5, 1000, 5, 5};
  std::vector<int> breaks(std::size(forces), 0);
  // -1 stands for a joint that has not broken.
  std::vector<double> brokenAt(std::size(forces), -1);
  for (std::size_t i = 0; i < std::size(forces); ++i) {
    // The plates differ only in height, so equally weak joints reach their breaking load in the
    // same step. They are 3 apart, more than the 2 units each reaches from its pin.
    auto& go = Object("plate" + std::to_string(i), {1, 3.f * static_cast<float>(i)});
    Body(go, RigidbodyType2D::Dynamic);
    Box(go, {2, 0.5f});
    auto& joint = go.AddComponent<engine::HingeJoint2D>();
    joint.SetAnchor({-1, 0});
    joint.SetBreakForce(forces[i]);
    // The index is captured by value because the handler runs after the loop, when the loop
    // variable no longer exists. The two vectors outlive the handlers' calls and are captured by
    // reference.
    joint.OnJointBreak2D.Add([&, i](engine::HingeJoint2D&) {
      ++breaks[i];
      brokenAt[i] = ctx().time.fixedTime;
    });
  }
  t.advance(1.0);
  EXPECT_EQ(breaks, (std::vector<int>{1, 1, 0, 1, 1}));
  // Index 2 is left out because the strong joint keeps its -1. Equal fixed times mean the same
  // step.
  for (std::size_t i : {1u, 3u, 4u}) EXPECT_EQ(brokenAt[i], brokenAt[0]) << "plate " << i;
}

TEST_F(HangingPlate, AStrongJointDoesNotBreak) {
  hinge->SetBreakForce(1000);
  t.advance(1.0);
  EXPECT_NE(plate->GetComponent<engine::HingeJoint2D>(), nullptr);
  // The plate's pinned end must still be at the origin, apart from the solver's small give. Having
  // the component alone would not show that the joint holds.
  EXPECT_LT(Vec2::Distance(plate->transform().TransformPoint({-1, 0}), {0, 0}), 0.02f);
}

}  // namespace
}  // namespace nembrix::testing
