// Begin and end of contacts, delivered after the step to both objects.

#include "tests/engine/physics/physics_test_scene.h"

namespace nembrix::testing {
namespace {

using engine::RigidbodyType2D;
using engine::Vec2;

// A resting overlap the tests start from: a solid circle in the middle of a 4 by 4 trigger. SetUp
// steps three times, so both recorders already hold one enter when a test begins, and later counts
// build on that 1.
class BodyInTrigger : public PhysicsScene {
 protected:
  void SetUp() override {
    // Without gravity the circle stays where it is put, so an exit can come only from what a test
    // does.
    physics().SetGravity({0, 0});
    auto& zoneGo = Object("zone", {0, 0});
    // A trigger on a dynamic body: a kinematic body still touches it.
    Body(zoneGo, RigidbodyType2D::Dynamic).SetGravityScale(0);
    Box(zoneGo, {4, 4}, /*trigger=*/true);
    zone = &zoneGo.AddComponent<ContactRecorder>();
    auto& go = Object("body", {0, 0});
    body = &Body(go, RigidbodyType2D::Dynamic);
    Circle(go, 0.5f);
    visitor = &go.AddComponent<ContactRecorder>();
    t.step(3);
  }
  ContactRecorder* zone = nullptr;
  ContactRecorder* visitor = nullptr;
  engine::Rigidbody2D* body = nullptr;
};

TEST_F(BodyInTrigger, BothObjectsHearTheEnterOnce) {
  EXPECT_EQ(visitor->triggerEnters, 1);
  EXPECT_EQ(zone->triggerEnters, 1);
  EXPECT_EQ(visitor->collisionEnters + zone->collisionEnters, 0);
}

TEST_F(BodyInTrigger, SwitchingTheTypeBackAndForthRaisesNoSecondEnter) {
  for (int i = 0; i < 5; ++i) {
    body->SetBodyType(RigidbodyType2D::Dynamic);  // the same type: Box2D is not touched
    t.step();
    body->SetBodyType(RigidbodyType2D::Kinematic);  // a real switch: Box2D rebuilds the contacts
    t.step(2);
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->SetBodyType(RigidbodyType2D::Static);  // back and forth inside one frame
    body->SetBodyType(RigidbodyType2D::Dynamic);
    t.step(2);
  }
  // Still the one enter from SetUp: the body never left the zone, so contacts that Box2D rebuilds
  // on a switch must not show up as exits and new enters.
  EXPECT_EQ(visitor->triggerEnters, 1);
  EXPECT_EQ(visitor->triggerExits, 0);
  EXPECT_EQ(zone->triggerEnters, 1);
  EXPECT_EQ(zone->triggerExits, 0);
}

// Their contacts are paired up once before the step, for every body switched since the last.
TEST_F(BodyInTrigger, SeveralBodiesSwitchedInOneFrameEachKeepTheirContact) {
  auto& go = Object("second body", {0.5f, 0});
  auto& second = Body(go, RigidbodyType2D::Dynamic);
  Circle(go, 0.5f);
  auto& secondVisitor = go.AddComponent<ContactRecorder>();
  t.step(2);
  // Both bodies start as Dynamic, so each pass is a real switch for the two of them in the same
  // frame.
  for (auto type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Static, RigidbodyType2D::Dynamic}) {
    body->SetBodyType(type);
    second.SetBodyType(type);
    t.step(2);
  }
  EXPECT_EQ(visitor->triggerEnters, 1);
  EXPECT_EQ(visitor->triggerExits, 0);
  EXPECT_EQ(secondVisitor.triggerEnters, 1);
  EXPECT_EQ(secondVisitor.triggerExits, 0);
  // The zone counts one enter for each of the two bodies.
  EXPECT_EQ(zone->triggerEnters, 2);
  EXPECT_EQ(zone->triggerExits, 0);
}

TEST_F(BodyInTrigger, LeavingAndComingBackAreReported) {
  // The zone ends at x = 2 and the circle's radius is 0.5, so at x = 10 they are well apart.
  body->transform().SetPosition({10, 0, 0});
  t.step(2);
  EXPECT_EQ(visitor->triggerExits, 1);
  EXPECT_EQ(zone->triggerExits, 1);
  body->transform().SetPosition({0, 0, 0});
  t.step(2);
  EXPECT_EQ(visitor->triggerEnters, 2);
  EXPECT_EQ(zone->triggerEnters, 2);
}

TEST_F(BodyInTrigger, DisablingTheColliderEndsTheContact) {
  body->GetComponent<engine::CircleCollider2D>()->SetEnabled(false);
  t.step(2);
  EXPECT_EQ(zone->triggerExits, 1);
  EXPECT_EQ(visitor->triggerExits, 1);
}

TEST_F(BodyInTrigger, TwoTriggersNeverTouch) {
  auto& go = Object("second trigger", {0, 0});
  Body(go, RigidbodyType2D::Dynamic).SetGravityScale(0);
  Circle(go, 0.5f, /*trigger=*/true);
  auto& recorder = go.AddComponent<ContactRecorder>();
  t.step(3);
  // This trigger overlaps the zone as well as the solid circle; if two triggers could touch, both
  // counts here would be 2.
  EXPECT_EQ(recorder.triggerEnters, 1) << "it meets the solid body only";
  EXPECT_EQ(zone->triggerEnters, 1);
}

TEST_F(PhysicsScene, ACollisionReportsItsFirstContactPointToBothSides) {
  auto& ground = Object("ground", {0, 0});
  Box(ground, {10, 1});  // no body: part of the static world
  auto& groundRecorder = ground.AddComponent<ContactRecorder>();
  auto& ball = Object("ball", {2, 3});
  Body(ball, RigidbodyType2D::Dynamic);
  auto& ballCollider = Circle(ball, 0.5f);
  auto& ballRecorder = ball.AddComponent<ContactRecorder>();
  t.advance(2.0);
  ASSERT_EQ(ballRecorder.collisionEnters, 1);
  EXPECT_EQ(groundRecorder.collisionEnters, 1);
  const engine::Collision2D& c = ballRecorder.lastCollision;
  // Each side is told about the other: gameObject is the object that was hit, while otherCollider
  // is the receiver's own. The ground has no body, hence the null rigidbody.
  EXPECT_EQ(c.gameObject, &ground);
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.otherCollider, &ballCollider);
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.point.x, 2.f, 0.05f);
  // The ground is 1 high and centred on 0, so its top is at 0.5.
  EXPECT_NEAR(c.point.y, 0.5f, 0.05f);
  EXPECT_EQ(groundRecorder.lastCollision.collider, &ballCollider);
  EXPECT_EQ(ballRecorder.collisionExits, 0);
}

TEST_F(PhysicsScene, AChildColliderReportsToItsBodysObjectToo) {
  auto& zoneGo = Object("zone", {0, -3});
  Box(zoneGo, {10, 1}, /*trigger=*/true);
  auto& plate = Object("plate", {0, 0});
  Body(plate, RigidbodyType2D::Dynamic);
  auto& plateRecorder = plate.AddComponent<ContactRecorder>();
  auto& child = ctx().CreateGameObject("hole sprite", &plate.transform());
  // The plate has no collider of its own; this one belongs to its body, so a single contact must
  // reach both the child and the plate, once each.
  Circle(child, 0.2f);
  auto& childRecorder = child.AddComponent<ContactRecorder>();
  t.advance(1.0);
  EXPECT_EQ(childRecorder.triggerEnters, 1);
  EXPECT_EQ(plateRecorder.triggerEnters, 1);
}

TEST_F(PhysicsScene, DestroyingAnObjectInItsOwnContactCallbackIsSafe) {
  class DestroyOnEnter : public engine::Component {
   public:
    void OnTriggerEnter2D(engine::Collider2D& other) override {
      // Both sides of a contact carry this component in the test, so the same two objects can be
      // asked to go twice, and the zone once more for each further ball.
      context().Destroy(other.gameObject());
      context().Destroy(gameObject());
    }
  };
  auto& zone = Object("zone", {0, -3});
  Box(zone, {10, 1}, /*trigger=*/true);
  zone.AddComponent<DestroyOnEnter>();
  // Equal heights and radii make the three balls reach the zone in the same step, so their
  // contacts are delivered together while the objects are being destroyed.
  for (float x : {-2.f, 0.f, 2.f}) {
    auto& ball = Object("ball", {x, 0});
    Body(ball, RigidbodyType2D::Dynamic);
    Circle(ball, 0.3f);
    ball.AddComponent<DestroyOnEnter>();
  }
  t.advance(1.5);
  // The balls share one name, so null here means that none of the three is left.
  EXPECT_EQ(ctx().Find("ball"), nullptr);
  EXPECT_EQ(ctx().Find("zone"), nullptr);
}

}  // namespace
}  // namespace nembrix::testing
