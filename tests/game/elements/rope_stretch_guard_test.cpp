// A plate rope's stretch guard on a real chain of hinged segments: a segment
// whose neighbours part beyond 1.3 times their laid-out distance is pinned,
// and freed again once they close up; nothing is touched while the level builds.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/context.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/elements/item_rope_controller.h"
#include "game/elements/rope_hinge_joint_controller.h"
#include "game/level/create_level_manager.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using engine::RigidbodyType2D;
using engine::Vec2;
using game::ItemRopeController;

constexpr float kSegment = 0.5f;
constexpr int kSegments = 3;

class RopeGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    builder = &ctx().CreateGameObject("CreateLevelManager").AddComponent<game::CreateLevelManager>();
    // Two end bodies the test moves by hand, and three dynamic segments hinged in a line between them.
    top = &Body("Top", {0, 0}, RigidbodyType2D::Kinematic);
    bottom = &Body("Bottom", {0, -kSegment * (kSegments + 1)}, RigidbodyType2D::Kinematic);
    engine::Rigidbody2D* above = top;
    for (int i = 0; i < kSegments; ++i) {
      engine::Rigidbody2D& body = Body("Segment", {0, -kSegment * static_cast<float>(i + 1)}, RigidbodyType2D::Dynamic);
      Hinge(body, *above);
      auto& segment = body.gameObject().AddComponent<ItemRopeController>();
      segment.segRigidbody = &body;
      segments.push_back(&segment);
      bodies.push_back(&body);
      above = &body;
    }
    Hinge(*bottom, *above);
    std::vector<engine::Rigidbody2D*> chain{top};
    chain.insert(chain.end(), bodies.begin(), bodies.end());
    chain.push_back(bottom);
    for (int i = 0; i < kSegments; ++i) {
      segments[i]->SetPreviousSegment(chain[i]->transform());
      segments[i]->SetNextSegment(chain[i + 2]->transform());
    }
    auto& guard = ctx().CreateGameObject("Rope").AddComponent<game::RopeHingeJointController>();
    for (ItemRopeController* segment : segments) guard.itemRopeControllers.push_back(segment);
    guard.segmentHeight = kSegment;
    guard.distance = kSegment * (kSegments + 1);
  }

  engine::Context& ctx() { return app.ctx(); }

  engine::Rigidbody2D& Body(const char* name, Vec2 at, RigidbodyType2D type) {
    engine::GameObject& object = ctx().CreateGameObject(name);
    object.transform().SetPosition({at.x, at.y, 0});
    object.AddComponent<engine::BoxCollider2D>().SetSize({0.1f, kSegment});
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(type);
    body.SetGravityScale(0);
    return body;
  }

  // Hinges `body` to the one above it at the point halfway between them.
  void Hinge(engine::Rigidbody2D& body, engine::Rigidbody2D& above) {
    auto& hinge = body.gameObject().AddComponent<engine::HingeJoint2D>();
    hinge.SetConnectedBody(&above);
    hinge.SetAnchor({0, kSegment / 2});
  }

  // Moves the lower end sideways by `dx` from its laid-out place and lets the chain follow for a few steps.
  void PullBottom(float dx) {
    bottom->transform().SetPosition({dx, -kSegment * (kSegments + 1), 0});
    app.step(3);
  }

  TestApp app;
  game::CreateLevelManager* builder = nullptr;
  engine::Rigidbody2D* top = nullptr;
  engine::Rigidbody2D* bottom = nullptr;
  std::vector<ItemRopeController*> segments;
  std::vector<engine::Rigidbody2D*> bodies;
};

TEST_F(RopeGuardTest, AStretchedSegmentIsPinnedAndFreedOnceItsNeighboursCloseUp) {
  builder->LoadDataSuccess = true;
  app.step(3);
  for (engine::Rigidbody2D* body : bodies) EXPECT_FLOAT_EQ(body->mass(), ItemRopeController::kMass);

  PullBottom(4);
  // The lowest segment's neighbours (the middle one and the end) are far beyond 1.3 times 1.0 apart.
  engine::Rigidbody2D& last = *bodies.back();
  EXPECT_FLOAT_EQ(last.mass(), ItemRopeController::kStiffMass);
  EXPECT_TRUE(segments.back()->ResetPosition()) << "still stretched";
  EXPECT_FLOAT_EQ(last.velocity().x, 0);
  EXPECT_FLOAT_EQ(last.velocity().y, 0);
  EXPECT_FLOAT_EQ(last.angularVelocity(), 0);

  // Back where it was laid out, every segment is in range again on the next steps.
  PullBottom(0);
  for (auto& body : bodies) body->transform().SetPosition({0, body->transform().position().y, 0});
  app.step(2);
  for (engine::Rigidbody2D* body : bodies) EXPECT_FLOAT_EQ(body->mass(), ItemRopeController::kMass);
}

TEST_F(RopeGuardTest, NoSegmentIsTouchedWhileTheLevelBuilds) {
  builder->LoadDataSuccess = false;
  for (engine::Rigidbody2D* body : bodies) body->SetMass(3);
  PullBottom(4);
  for (engine::Rigidbody2D* body : bodies) EXPECT_FLOAT_EQ(body->mass(), 3);
  EXPECT_FALSE(segments.back()->ResetPosition());
}

}  // namespace
}  // namespace nembrix::testing
