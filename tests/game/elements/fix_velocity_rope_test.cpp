// A rope piece's fall cap and its hinge giving way once the piece drifts off
// the body it hangs on.

#include <gtest/gtest.h>

#include <vector>

#include "game/elements/fix_velocity_rope.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace nembrix::testing {
namespace {

using engine::RigidbodyType2D;

class FixVelocityRopeTest : public PhysicsScene {
 protected:
  // A piece `drift` to the right of `anchorAt` with the cap; hinged to a fixed anchor there when asked.
  game::FixVelocityRope& Piece(engine::Vec2 anchorAt, float drift, bool hinged) {
    engine::GameObject& go = Object("Piece", anchorAt + engine::Vec2{drift, 0});
    Box(go, {0.1f, 0.1f});
    Body(go, RigidbodyType2D::Dynamic);
    if (hinged) {
      engine::GameObject& anchor = Object("Anchor", anchorAt);
      auto& hinge = go.AddComponent<engine::HingeJoint2D>();
      hinge.SetConnectedBody(&Body(anchor, RigidbodyType2D::Static));
    }
    return go.AddComponent<game::FixVelocityRope>();
  }
};

TEST_F(FixVelocityRopeTest, APieceNeverFallsFasterThanFiveASecondAndKeepsItsSidewaysSpeed) {
  game::FixVelocityRope& piece = Piece({0, 0}, 0, false);
  t.step();
  piece.rb->SetVelocity({2, -20});
  for (int frame = 0; frame < 30; ++frame) {
    t.step();
    EXPECT_GE(piece.rb->velocity().y, game::FixVelocityRope::kMaxFall);
  }
  EXPECT_FLOAT_EQ(piece.rb->velocity().y, game::FixVelocityRope::kMaxFall) << "gravity alone keeps it at the cap";
  EXPECT_NEAR(piece.rb->velocity().x, 2, 0.01f);
}

TEST_F(FixVelocityRopeTest, AHingeGivesWayOnlyOnceThePieceHasDriftedOffItsBody) {
  const struct {
    const char* name;
    float drift;
    bool canBreak;
    bool holds;
  } cases[] = {{"close to its body", 0.2f, true, true},
               {"drifted off", 0.5f, true, false},
               {"drifted off but unbreakable", 0.5f, false, true}};
  std::vector<game::FixVelocityRope*> pieces;
  float apart = 0;
  for (const auto& c : cases) {
    pieces.push_back(&Piece({apart, 0}, c.drift, true));
    pieces.back()->canBreak = c.canBreak;
    apart += 10;
  }
  t.advance(0.5);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(pieces[i]->gameObject().GetComponent<engine::HingeJoint2D>() != nullptr, cases[i].holds);
  }
}

}  // namespace
}  // namespace nembrix::testing
