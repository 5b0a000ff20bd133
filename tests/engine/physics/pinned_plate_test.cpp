// A plate on the board's rule: two or more screws hold it still (a static
// body), exactly one lets it swing on that screw's hinge, none lets it fall.

#include <cmath>

#include "tests/engine/physics/physics_test_scene.h"

namespace nembrix::testing {
namespace {

using engine::RigidbodyType2D;
using engine::Vec2;

/// The plate's per-frame physics switch, as the board runs it.
class PlateRule : public engine::Component {
 public:
  // One screw position: the body the hinge attaches to, and the matching point on the plate.
  struct Pin {
    engine::Rigidbody2D* hole;
    Vec2 anchor;  // on the plate, local
    bool screwed;
  };
  std::vector<Pin> pins;

  // Needs a body and a hinge on the same object, as both are dereferenced on every frame. The
  // state is worked out afresh from the pins each time, so a test only flips a screwed flag and
  // steps.
  void Update() override {
    auto& body = *GetComponent<engine::Rigidbody2D>();
    auto& hinge = *GetComponent<engine::HingeJoint2D>();
    int screwed = 0;
    // Used only when exactly one pin is screwed, so the last one found is also the only one.
    const Pin* last = nullptr;
    for (const Pin& pin : pins)
      if (pin.screwed) {
        ++screwed;
        last = &pin;
      }
    if (screwed >= 2) {
      body.SetBodyType(RigidbodyType2D::Static);
    } else if (screwed == 1) {
      // The hinge gets its hole and anchor before it is enabled, so it does not start out pulling
      // the plate towards a previous or unset point.
      hinge.SetConnectedBody(last->hole);
      hinge.SetAnchor(last->anchor);
      body.SetBodyType(RigidbodyType2D::Dynamic);
      hinge.SetEnabled(true);
    } else {
      // The hinge has to be off as well, or a dynamic plate would keep swinging on its last screw.
      hinge.SetEnabled(false);
      body.SetBodyType(RigidbodyType2D::Dynamic);
    }
  }
};

class PinnedPlate : public PhysicsScene {
 protected:
  void SetUp() override {
    for (int i = 0; i < 2; ++i) {
      auto& hole = Object("hole", holeAt[i], 5);
      holes[i] = &Body(hole, RigidbodyType2D::Static);
      // As triggers, the holes overlap the plate without pushing it.
      Circle(hole, 0.2f, /*trigger=*/true);
    }
    auto& go = Object("plate", {0, 0});
    plate = &go;
    // With x scaled by 2, the local anchors at -0.75 and 0.75 land on the holes at -1.5 and 1.5,
    // and the box of width 2 becomes 4 wide.
    go.transform().SetLocalScale({2, 1, 1});  // the anchors are in the plate's scaled local space
    Box(go, {2, 1});
    body = &Body(go, RigidbodyType2D::Kinematic);
    hinge = &go.AddComponent<engine::HingeJoint2D>();
    // The two-screw branch leaves the hinge alone, so it has to start disabled while it has no
    // connected body.
    hinge->SetEnabled(false);
    rule = &go.AddComponent<PlateRule>();
    rule->pins = {{holes[0], {-0.75f, 0}, true}, {holes[1], {0.75f, 0}, true}};
  }

  Vec2 AnchorInWorld(int pin) const { return plate->transform().TransformPoint(rule->pins[pin].anchor); }

  const Vec2 holeAt[2] = {{-1.5f, 0}, {1.5f, 0}};
  engine::Rigidbody2D* holes[2] = {};
  engine::GameObject* plate = nullptr;
  engine::Rigidbody2D* body = nullptr;
  engine::HingeJoint2D* hinge = nullptr;
  PlateRule* rule = nullptr;
};

TEST_F(PinnedPlate, TwoScrewsHoldItStillAsAStaticBody) {
  t.advance(2.0);
  EXPECT_EQ(body->bodyType(), RigidbodyType2D::Static);
  EXPECT_EQ(plate->transform().position().xy(), Vec2(0, 0));
  EXPECT_EQ(plate->transform().rotation(), 0.f);
}

TEST_F(PinnedPlate, OneScrewSwingsItAboutThatHoleWithTheAnchorOnTheHole) {
  t.step(5);
  rule->pins[1].screwed = false;
  float lowestAngle = 0, lowestY = 0;
  for (int frame = 0; frame < 120; ++frame) {
    t.step();
    EXPECT_LT(Vec2::Distance(AnchorInWorld(0), holeAt[0]), 0.02f) << "frame " << frame;
    // The plate's centre starts 1.5 from the remaining hole, and a rigid swing keeps that
    // distance.
    EXPECT_NEAR(Vec2::Distance(plate->transform().position().xy(), holeAt[0]), 1.5f, 0.02f) << "frame " << frame;
    lowestAngle = std::min(lowestAngle, plate->transform().rotation());
    lowestY = std::min(lowestY, plate->transform().position().y);
  }
  EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_EQ(hinge->connectedBody(), holes[0]);
  EXPECT_LT(lowestAngle, -60.f) << "the free end swings down, clockwise";
  // Agrees with the angle limit: at -60 degrees the centre is 1.5 * sin(60), about 1.3, below the
  // hole.
  EXPECT_LT(lowestY, -1.2f);
}

TEST_F(PinnedPlate, NoScrewLetsItFall) {
  // Both screws go before the first frame, so the plate is never pinned and falls straight,
  // without sideways drift or turning.
  rule->pins[0].screwed = rule->pins[1].screwed = false;
  t.advance(1.0);
  EXPECT_FALSE(hinge->enabled());
  EXPECT_LT(plate->transform().position().y, -4.f);
  EXPECT_NEAR(plate->transform().position().x, 0.f, 1e-4f);
  EXPECT_NEAR(plate->transform().rotation(), 0.f, 1e-3f);
}

TEST_F(PinnedPlate, LosingTheLastScrewDropsItFromTheSwing) {
  t.step(5);
  rule->pins[1].screwed = false;
  t.advance(0.5);
  rule->pins[0].screwed = false;
  // Taken at the moment of release, since the swing has already lowered the plate by an amount the
  // test does not fix.
  const float y = plate->transform().position().y;
  t.advance(1.0);
  EXPECT_LT(plate->transform().position().y, y - 3.f);
  // The anchor has left the hole, which shows that the hinge let go and the plate is not merely
  // swinging low.
  EXPECT_GT(Vec2::Distance(AnchorInWorld(0), holeAt[0]), 1.f);
}

}  // namespace
}  // namespace nembrix::testing
