/*
 * Checks polygon triangulation by area instead of by exact triangles, so the way an outline is cut
 * may change as long as the result covers it. Each shape is triangulated, its index count
 * compared, and the triangle areas summed against the area of the outline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/geometry/polygon.h"

namespace {

using engine::Vec2;

struct PolygonCase {
  const char* name;
  std::vector<Vec2> outline;
  std::size_t triangles;
};

class Triangulate : public ::testing::TestWithParam<PolygonCase> {};

// The triangles cover the polygon exactly: their areas add up to its area
// and every one is counter-clockwise (none folds over), whatever the outline's winding.
TEST_P(Triangulate, CoversThePolygonWithoutFolds) {
  const PolygonCase& c = GetParam();
  const auto indices = engine::TriangulatePolygon(c.outline);
  ASSERT_EQ(indices.size(), c.triangles * 3);
  // SignedArea2 gives twice the area, negative for a clockwise outline, hence the halving and the
  // absolute value.
  const float polygonArea = std::fabs(engine::SignedArea2(c.outline)) / 2;
  float sum = 0;
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const Vec2 tri[] = {c.outline[indices[i]], c.outline[indices[i + 1]], c.outline[indices[i + 2]]};
    const float a = engine::SignedArea2(tri) / 2;
    // The small negative limit lets a triangle of almost no area pass despite rounding.
    EXPECT_GT(a, -1e-6f) << "triangle " << i / 3 << " folds over";
    sum += std::fabs(a);
  }
  EXPECT_NEAR(sum, polygonArea, 1e-4f);
}

// A simple outline of n corners gives n - 2 triangles, so the L with 6 gives 4. Points that add no
// corner do not count: ClosedRepeat has 4 points but 3 corners, and Collinear has 5 points but 4
// corners, so 2 triangles and not 3.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Triangulate,
    ::testing::Values(PolygonCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2},
                      PolygonCase{"Clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2},
                      PolygonCase{"LShape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 4},
                      PolygonCase{"UShape", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 6},
                      PolygonCase{"ClosedRepeat", {{0, 0}, {1, 0}, {0, 1}, {0, 0}}, 1},
                      PolygonCase{"Collinear", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriangulateDegenerate, GivesNothingForTooFewPointsOrNoArea) {
  EXPECT_TRUE(engine::TriangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(engine::TriangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).empty());
}

}  // namespace
