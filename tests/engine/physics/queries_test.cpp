// World queries: layer masks, triggers, and a stable order.

#include <gmock/gmock.h>

#include "tests/engine/physics/physics_test_scene.h"

namespace nembrix::testing {
namespace {

using engine::Collider2D;
using engine::QueryFilter2D;
using engine::Vec2;

// Boxes are centred on their objects, which makes the expected numbers easy to work out: a wall at
// x starts half a unit before it. RayNames sends a ray of length 10 from the origin along +x, so
// it meets a wall at distance x - 0.5.
class QueryScene : public PhysicsScene {
 protected:
  engine::BoxCollider2D& Wall(const std::string& name, Vec2 at, int layer = 0, bool trigger = false) {
    return Box(Object(name, at, layer), {1, 4}, trigger);
  }
  static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
    std::vector<std::string> names;
    for (const Collider2D* c : found) names.push_back(c->name());
    return names;
  }
  std::vector<std::string> RayNames(QueryFilter2D filter = {}) {
    std::vector<std::string> names;
    for (const auto& hit : physics().RaycastAll({0, 0}, {1, 0}, 10, filter)) names.push_back(hit.collider->name());
    return names;
  }
};

TEST_F(QueryScene, ARayReportsItsHitsNearestFirst) {
  // The walls are created out of distance order, so a result in creation order would fail.
  // "beyond" starts at 11.5, past the ray's end at 10.
  Wall("far", {8, 0});
  Wall("near", {2, 0});
  Wall("middle", {5, 0});
  Wall("trigger", {6.5f, 0}, 0, /*trigger=*/true);
  Wall("other layer", {3.5f, 0}, 4);
  Wall("beyond", {12, 0});
  using ::testing::ElementsAre;
  EXPECT_THAT(RayNames(), ElementsAre("near", "other layer", "middle", "trigger", "far"));
  // The mask drops the wall on layer 4 and the flag drops the trigger; each filter removes one of
  // the five hits.
  EXPECT_THAT(RayNames({.layerMask = 1u << 0, .includeTriggers = false}), ElementsAre("near", "middle", "far"));
  const auto hits = physics().RaycastAll({0, 0}, {2, 0}, 10);  // the direction need not be unit length
  // Length 10 is measured in world units, not in multiples of the direction. Scaled by {2, 0}, the
  // ray would run to 20 and also hit "beyond", giving six.
  ASSERT_EQ(hits.size(), 5u);
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
  EXPECT_EQ(hits[0].normal, Vec2(-1, 0));
  // Fraction is the share of the ray's length: "middle" starts at 4.5, and 4.5 / 10 = 0.45.
  EXPECT_NEAR(hits[2].fraction, 0.45f, 1e-4f);
}

TEST_F(QueryScene, AConcaveColliderCrossedTwiceIsOneHitWhereTheRayEnters) {
  auto& go = Object("u", {0, 0});
  auto& u = go.AddComponent<engine::PolygonCollider2D>();
  // A U with its arms at x 2..3 and 5..6 and its base below y = -1. The ray at y = 0 enters the
  // shape at 2 and again at 5, and the single hit must be the one at 2.
  u.SetPath(0, {{2, -2}, {6, -2}, {6, 2}, {5, 2}, {5, -1}, {3, -1}, {3, 2}, {2, 2}});
  const auto hits = physics().RaycastAll({0, 0}, {1, 0}, 10);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 2.f, 1e-4f);
}

TEST_F(QueryScene, ADegenerateRayFindsNothing) {
  // The wall covers the origin, so the empty results below come from the zero direction and the
  // zero length, not from an empty scene.
  Wall("wall", {0, 0});
  EXPECT_TRUE(physics().RaycastAll({0, 0}, {0, 0}, 10).empty());
  EXPECT_TRUE(physics().RaycastAll({0, 0}, {1, 0}, 0).empty());
}

TEST_F(QueryScene, PointQueriesListEveryColliderThereInCreationOrder) {
  // Creation order b, a, c differs from name order and from the order of centre distance, which
  // would be b, c, a. Only a list kept in creation order passes.
  Wall("b", {0, 0}, 3);
  Wall("a", {0.2f, 0}, 3, /*trigger=*/true);
  Wall("c", {0.1f, 0}, 5);
  Wall("elsewhere", {5, 0}, 3);
  EXPECT_THAT(Names(physics().OverlapPointAll({0, 0})), ::testing::ElementsAre("b", "a", "c"));
  EXPECT_THAT(Names(physics().OverlapPointAll({0, 0}, {.includeTriggers = false})), ::testing::ElementsAre("b", "c"));
  EXPECT_THAT(Names(physics().OverlapPointAll({0, 0}, {.layerMask = 1u << 5})), ::testing::ElementsAre("c"));
  EXPECT_TRUE(physics().OverlapPointAll({2, 0}).empty());
}

TEST_F(QueryScene, QueriesSeeTransformsMovedSinceTheLastStep) {
  auto& wall = Wall("wall", {0, 0});
  t.step(2);
  // No step runs between this move and the queries, so the query itself has to take in the new
  // transform.
  wall.transform().SetPosition({10, 0, 0});
  EXPECT_TRUE(physics().OverlapPointAll({0, 0}).empty());
  EXPECT_EQ(physics().OverlapPointAll({10, 0}).size(), 1u);
}

TEST_F(QueryScene, CircleQueriesTouchWhatTheCircleReaches) {
  Circle(Object("hole", {0, 0}), 0.25f, /*trigger=*/true);
  Wall("wall", {2, 0});  // spans x 1.5 .. 2.5
  EXPECT_THAT(Names(physics().OverlapCircleAll({0, 0}, 1)), ::testing::ElementsAre("hole"));
  EXPECT_THAT(Names(physics().OverlapCircleAll({0, 0}, 1.6f)), ::testing::ElementsAre("hole", "wall"));
  // This circle spans x 0.2 to 1.8 and still reaches the hole, whose edge is at 0.25. Only the
  // trigger filter keeps the hole out.
  EXPECT_THAT(Names(physics().OverlapCircleAll({1, 0}, 0.8f, {.includeTriggers = false})),
              ::testing::ElementsAre("wall"));
}

TEST_F(QueryScene, ACollidersOverlapsAreTheOthersItTouches) {
  // A hole asks which solid plates on its overlay layers cover it.
  auto& hole = Circle(Object("hole", {0, 0}, 2), 0.25f, /*trigger=*/true);
  hole.SetExcludeLayers(1u << 10);
  Box(Object("overlay plate", {0.3f, 0}, 10), {1, 1});
  Box(Object("overlay trigger", {0, 0}, 10), {1, 1}, /*trigger=*/true);
  Box(Object("plain plate", {0, 0}, 9), {1, 1});
  Box(Object("far overlay", {3, 0}, 10), {1, 1});
  // The hole's exclude mask serves as the query's layer mask, so it selects layer 10. That drops
  // the plain plate on layer 9, the flag drops the overlay trigger, and the far overlay starts at
  // x = 2.5, out of reach.
  const QueryFilter2D filter{.layerMask = hole.excludeLayers(), .includeTriggers = false};
  EXPECT_THAT(Names(physics().OverlapCollider(hole, filter)), ::testing::ElementsAre("overlay plate"));
  // Without a filter, the hole's own exclude layers do not hide plates from the query, and the
  // hole is not listed among its own overlaps.
  EXPECT_THAT(Names(physics().OverlapCollider(hole)),
              ::testing::ElementsAre("overlay plate", "overlay trigger", "plain plate"));
}

}  // namespace
}  // namespace nembrix::testing
