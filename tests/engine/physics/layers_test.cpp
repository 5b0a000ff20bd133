// The layer collision matrix and the per-collider exclude masks.

#include "tests/engine/physics/physics_test_scene.h"

namespace nembrix::testing {
namespace {

using engine::RigidbodyType2D;

// One drop of a ball onto a floor, with the layer rules to set up beforehand and the expected
// outcome.
struct LayerCase {
  const char* name;
  int floorLayer, ballLayer;
  std::vector<std::pair<int, int>> ignored;  // IgnoreLayerCollision before the drop
  std::vector<std::pair<int, int>> restored; // ... then IgnoreLayerCollision(a, b, false)
  // Bit n shuts out layer n for the floor's collider alone: 1u << 12 stops a ball on layer 12,
  // while 1u << 13 leaves it colliding.
  std::uint32_t floorExcludes;
  bool collide;
};

class LayerPairs : public PhysicsScene, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerPairs, ABallLandsOnTheFloorOnlyWhenTheirLayersCollide) {
  const LayerCase& c = GetParam();
  // The matrix is set before either object exists, so the colliders are created under the final
  // rules.
  for (auto [a, b] : c.ignored) physics().IgnoreLayerCollision(a, b);
  for (auto [a, b] : c.restored) physics().IgnoreLayerCollision(a, b, false);
  auto& floor = Object("floor", {0, 0}, c.floorLayer);
  Box(floor, {10, 1}).SetExcludeLayers(c.floorExcludes);
  auto& ball = Object("ball", {0, 2}, c.ballLayer);
  Body(ball, RigidbodyType2D::Dynamic);
  Circle(ball, 0.5f);
  auto& recorder = ball.AddComponent<ContactRecorder>();
  t.advance(1.5);
  EXPECT_EQ(recorder.collisionEnters, c.collide ? 1 : 0);
  // The floor's top is at y = 0.5. A ball of radius 0.5 rests with its centre near 1, while one
  // that passes through ends up below the top.
  EXPECT_EQ(ball.transform().position().y > 0.5f, c.collide);
}

// Several rows name a pair in one order and use it in the other, such as ignoring {3, 4} and
// restoring {4, 3}, because the order within a pair must not matter.
INSTANTIATE_TEST_SUITE_P(
    Matrix, LayerPairs,
    ::testing::Values(LayerCase{"DefaultLayers", 0, 0, {}, {}, 0, true},
                      LayerCase{"IgnoredPair", 8, 9, {{8, 9}}, {}, 0, false},
                      LayerCase{"IgnoredPairEitherWayRound", 9, 8, {{8, 9}}, {}, 0, false},
                      LayerCase{"OtherPairUntouched", 8, 10, {{8, 9}}, {}, 0, true},
                      LayerCase{"SameLayerIgnored", 31, 31, {{31, 31}}, {}, 0, false},
                      LayerCase{"RestoredPair", 3, 4, {{3, 4}}, {{4, 3}}, 0, true},
                      LayerCase{"ExcludedByTheFloor", 0, 12, {}, {}, 1u << 12, false},
                      LayerCase{"ExcludeMaskOfAnotherLayer", 0, 12, {}, {}, 1u << 13, true}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, IgnoringALayerPairIsSymmetricAndBounded) {
  physics().IgnoreLayerCollision(2, 7);
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(2, 7));
  EXPECT_TRUE(physics().GetIgnoreLayerCollision(7, 2));
  // Ignoring 2 against 7 must leave layer 2 colliding with itself.
  EXPECT_FALSE(physics().GetIgnoreLayerCollision(2, 2));
  physics().IgnoreLayerCollision(2, 32);  // out of range: refused
  EXPECT_FALSE(physics().GetIgnoreLayerCollision(2, 32));
  // Layers run from 0 to 31. If 32 wrapped round to bit 0, the refused call would have marked the
  // pair (2, 0) instead.
  EXPECT_FALSE(physics().GetIgnoreLayerCollision(2, 0));
}

TEST_F(PhysicsScene, MovingAnObjectToAnIgnoredLayerLetsItThrough) {
  physics().IgnoreLayerCollision(0, 6);
  auto& floor = Object("floor", {0, 0});
  Box(floor, {10, 1});
  auto& ball = Object("ball", {0, 2});
  Body(ball, RigidbodyType2D::Dynamic);
  Circle(ball, 0.5f);
  t.advance(1.5);
  ASSERT_GT(ball.transform().position().y, 0.5f) << "resting on the floor";
  // The ball already touches the floor, so the new layer has to reach an existing collider and
  // contact, not just later ones.
  ball.SetLayer(6);
  t.advance(1.0);
  // The floor's underside is at -0.5 and the radius is 0.5, so a centre below -1 means the whole
  // ball has cleared the floor.
  EXPECT_LT(ball.transform().position().y, -1.f);
}

TEST_F(PhysicsScene, IgnoringAPairSeparatesBodiesAlreadyTouching) {
  auto& floor = Object("floor", {0, 0}, 1);
  Box(floor, {10, 1});
  auto& ball = Object("ball", {0, 2}, 2);
  Body(ball, RigidbodyType2D::Dynamic);
  Circle(ball, 0.5f);
  auto& recorder = ball.AddComponent<ContactRecorder>();
  t.advance(1.5);
  ASSERT_EQ(recorder.collisionEnters, 1);
  // Here the matrix changes under a resting contact while both objects keep their layers; the
  // contact must end with one exit.
  physics().IgnoreLayerCollision(1, 2);
  t.advance(1.0);
  EXPECT_EQ(recorder.collisionExits, 1);
  EXPECT_LT(ball.transform().position().y, -1.f);
}

TEST_F(PhysicsScene, LayersHaveNames) {
  EXPECT_EQ(physics().NameToLayer("Default"), 0);
  physics().SetLayerName(9, "Iron1");
  EXPECT_EQ(physics().NameToLayer("Iron1"), 9);
  EXPECT_EQ(physics().LayerToName(9), "Iron1");
  EXPECT_EQ(physics().NameToLayer("Nothing"), -1);
  EXPECT_EQ(physics().NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  // An index beyond the last layer gives an empty name, just as an unknown name gives -1.
  EXPECT_EQ(physics().LayerToName(40), "");
}

}  // namespace
}  // namespace nembrix::testing
