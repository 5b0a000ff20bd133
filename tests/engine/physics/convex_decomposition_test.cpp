// Concave outlines split into convex pieces Box2D accepts.

#include "engine/physics/internal/convex_decomposition.h"

#include <cmath>

#include "tests/engine/physics/physics_test_scene.h"

namespace nembrix::testing {
namespace {

using engine::Vec2;

bool IsConvexCcw(const std::vector<Vec2>& piece) {
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], c = piece[(i + 2) % piece.size()];
    if (Vec2::Cross(b - a, c - b) <= 0) return false;
  }
  return true;
}

float Area(std::span<const Vec2> polygon) { return 0.5f * std::fabs(engine::SignedArea2(polygon)); }

void ExpectValidCover(std::span<const Vec2> outline, const std::vector<std::vector<Vec2>>& pieces) {
  float area = 0;
  for (const auto& piece : pieces) {
    EXPECT_GE(piece.size(), 3u);
    EXPECT_LE(piece.size(), 8u);
    EXPECT_TRUE(IsConvexCcw(piece));
    area += Area(piece);
  }
  EXPECT_NEAR(area, Area(outline), 1e-3f * Area(outline)) << "the pieces tile the outline";
}

// A plate shaped like an "E" (clockwise, as some level files have it), a
// comb of 5 teeth, and a star: concave outlines with many reflex corners.
const std::vector<Vec2> kLetterE = {{0, 0}, {0, 5}, {4, 5}, {4, 4}, {1, 4}, {1, 3}, {3, 3},
                                    {3, 2}, {1, 2}, {1, 1}, {4, 1}, {4, 0}};

std::vector<Vec2> Comb(int teeth) {
  std::vector<Vec2> out = {{0, 0}, {float(2 * teeth - 1), 0}};
  for (int i = teeth - 1; i >= 0; --i) {
    out.push_back({float(2 * i + 1), 3});
    out.push_back({float(2 * i), 3});
    if (i > 0) {
      out.push_back({float(2 * i), 1});
      out.push_back({float(2 * i - 1), 1});
    }
  }
  return out;
}

std::vector<Vec2> Star(int points) {
  std::vector<Vec2> out;
  for (int i = 0; i < 2 * points; ++i) {
    const float angle = engine::mathf::kPi * float(i) / float(points);
    const float r = i % 2 == 0 ? 2.f : 0.8f;
    out.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return out;
}

TEST(ConvexDecomposition, ConcaveOutlinesBecomeConvexPiecesThatTileThem) {
  for (const auto& outline : {kLetterE, Comb(5), Star(7)}) {
    const auto pieces = engine::DecomposeConvex(outline);
    ASSERT_FALSE(pieces.empty());
    ExpectValidCover(outline, pieces);
  }
}

TEST(ConvexDecomposition, MergesTrianglesIntoFewPieces) {
  EXPECT_EQ(engine::DecomposeConvex(kLetterE).size(), 4u) << "a spine and three arms";
  EXPECT_LE(engine::DecomposeConvex(Star(4)).size(), 4u) << "not one triangle per corner";
  const std::vector<Vec2> octagon = Star(4 * 2);  // not convex: a star; its hull of 8 points is
  std::vector<Vec2> hull;
  for (std::size_t i = 0; i < octagon.size(); i += 2) hull.push_back(octagon[i]);
  EXPECT_EQ(engine::DecomposeConvex(hull).size(), 1u) << "a convex outline of 8 points stays whole";
}

TEST(ConvexDecomposition, LongConvexOutlinesAreSplitToEightVertices) {
  std::vector<Vec2> circle;
  for (int i = 0; i < 40; ++i)
    circle.push_back({std::cos(engine::mathf::kPi * i / 20.f), std::sin(engine::mathf::kPi * i / 20.f)});
  const auto pieces = engine::DecomposeConvex(circle);
  EXPECT_GE(pieces.size(), 6u);
  ExpectValidCover(circle, pieces);
}

TEST(ConvexDecomposition, SliversAndDegenerateOutlinesAreSafe) {
  // Repeated points, a closing point, points on a straight edge and a spike of no width.
  const std::vector<Vec2> messy = {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 2.0001f},
                                   {1, 2}, {1, 3}, {1, 2}, {0, 2}, {0, 0}};
  const auto pieces = engine::DecomposeConvex(messy);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].size(), 4u);
  EXPECT_NEAR(Area(pieces[0]), 4.f, 1e-3f);

  EXPECT_TRUE(engine::DecomposeConvex(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(engine::DecomposeConvex(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty()) << "a line";
  EXPECT_TRUE(engine::DecomposeConvex(std::vector<Vec2>{{0, 0}, {5, 0}, {5, 0.001f}}).empty()) << "a sliver";
  // A thin notch: the decomposition keeps every piece thicker than the weld distance.
  const std::vector<Vec2> notch = {{0, 0}, {4, 0}, {4, 2}, {2.001f, 2}, {2, 0.01f}, {1.999f, 2}, {0, 2}};
  for (const auto& piece : engine::DecomposeConvex(notch)) EXPECT_TRUE(IsConvexCcw(piece));
}

struct PointCase {
  Vec2 point;
  bool inside;
};

class ConcavePlate : public PhysicsScene, public ::testing::WithParamInterface<PointCase> {};

TEST_P(ConcavePlate, TheColliderHoldsExactlyThePointsInsideTheOutline) {
  auto& go = Object("plate", {10, 0});
  go.transform().SetLocalRotation(90);  // local (x, y) sits at world (10 - y, x)
  auto& plate = go.AddComponent<engine::PolygonCollider2D>();
  plate.SetPath(0, kLetterE);
  const Vec2 local = GetParam().point;
  EXPECT_EQ(plate.OverlapPoint(go.transform().TransformPoint(local)), GetParam().inside)
      << "local point (" << local.x << ", " << local.y << ")";
}

INSTANTIATE_TEST_SUITE_P(LetterE, ConcavePlate,
                         ::testing::Values(PointCase{{0.5f, 2.5f}, true},   // spine
                                           PointCase{{3.5f, 4.5f}, true},   // top arm
                                           PointCase{{2.5f, 2.5f}, true},   // middle arm
                                           PointCase{{3.5f, 0.5f}, true},   // bottom arm
                                           PointCase{{3.5f, 2.5f}, false},  // beyond the middle arm
                                           PointCase{{2.5f, 3.5f}, false},  // upper gap
                                           PointCase{{2.5f, 1.5f}, false},  // lower gap
                                           PointCase{{-0.5f, 2.5f}, false},
                                           PointCase{{4.5f, 4.5f}, false}));

TEST_F(PhysicsScene, ABallFallsIntoTheGapOfAConcavePlate) {
  auto& plate = Object("plate", {0, 0});
  plate.AddComponent<engine::PolygonCollider2D>().SetPath(0, Comb(3));  // teeth at x 0..1, 2..3, 4..5
  auto& ball = Object("ball", {2.5f, 5});
  Body(ball, engine::RigidbodyType2D::Dynamic);
  Circle(ball, 0.3f);
  t.advance(2.0);
  EXPECT_NEAR(ball.transform().position().y, 3.3f, 0.05f) << "on the middle tooth";
  ball.transform().SetPosition({1.5f, 5, 0});
  t.advance(2.0);
  EXPECT_NEAR(ball.transform().position().y, 1.3f, 0.05f) << "down in the gap";
}

}  // namespace
}  // namespace nembrix::testing

namespace nembrix::testing {
namespace {

TEST_F(PhysicsScene, AShapeScaledToNothingLeavesNoStandInBox) {
  // Box2D swaps a polygon it cannot use for a 2x2 box; the collider must not let it.
  auto& go = Object("plate", {0, 0});
  go.transform().SetLocalScale({1, 1e-4f, 1});
  auto& plate = go.AddComponent<engine::PolygonCollider2D>();
  plate.SetPath(0, kLetterE);
  auto& box = Box(Object("box", {5, 0}), {1, 1});
  box.transform().SetLocalScale({1e-4f, 1e-4f, 1});
  EXPECT_TRUE(physics().OverlapCircleAll({0, 0}, 0.9f).empty()) << "too thin to keep";
  EXPECT_TRUE(physics().OverlapCircleAll({5, 0}, 0.9f).empty());
  go.transform().SetLocalScale({1, 1, 1});  // back to size: the shape returns
  EXPECT_TRUE(plate.OverlapPoint({0.5f, 2.5f}));
}

}  // namespace
}  // namespace nembrix::testing
