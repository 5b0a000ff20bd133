// The one layer plan: plates, overlays, screw ropes and plate ropes on their layers and what meets what.

#include <gtest/gtest.h>

#include "engine/physics/physics2d.h"
#include "game/board/board_physics.h"
#include "tests/support/test_app.h"

namespace {

namespace bp = game::board_physics;

// Mask with the bits of both end layers and those between: Range(11, 12) is 0x1800. An empty
// range, with from above to, gives 0. Layers must stay within 0 to 31.
std::uint32_t Range(int from, int to) {
  std::uint32_t mask = 0;
  for (int layer = from; layer <= to; ++layer) mask |= 1u << layer;
  return mask;
}

TEST(BoardLayers, ScrewRopeLayersReadThroughThePlateLayerNames) {
  struct Case {
    int record;
    int physics;
    std::uint32_t above;
  };
  // Records 1 to 9 map to physics layer 9 + record, so 3 gives 12, with plates 13 to 18 and
  // overlays 23 to 30 above it. Records outside that span, here 0 and 10, fall back to layer 0.
  const Case cases[] = {
      {1, 10, Range(11, 18) | Range(23, 30)},
      {3, 12, Range(13, 18) | Range(23, 30)},
      {9, 18, Range(23, 30)},  // only overlay plates lie above the top plate layer
      {0, 0, Range(10, 18) | Range(23, 30)},   // no layer: every plate covers it
      {10, 0, Range(10, 18) | Range(23, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(bp::ZidudRopeLayer(c.record), c.physics);
    EXPECT_EQ(bp::LayersAbove(bp::ZidudRopeLayer(c.record)), c.above);
  }
}

TEST(BoardLayers, TheMatrixLetsPlatesMeetOnlyWhatThePlanSays) {
  nembrix::testing::TestApp app;
  engine::Physics2D physics(app.ctx());
  bp::Configure(physics);
  EXPECT_EQ(physics.LayerToName(bp::IronLayer(1)), "Iron1");
  EXPECT_EQ(physics.LayerToName(bp::IronLayer(9)), "Iron9");
  EXPECT_EQ(physics.LayerToName(30), "IronOverlay8");
  EXPECT_EQ(physics.LayerToName(bp::kRopeLayer), "Rope");
  EXPECT_EQ(physics.LayerToName(bp::kBoomLayer), "Boom");
  struct Pair {
    int a, b;
    bool touch;
  };
  // Ordinary plates meet their own layer but not the next one up. An overlay plate also ignores
  // its neighbouring overlay, yet meets ordinary plates such as layer 12. Ropes and holes meet
  // nothing listed here.
  const Pair pairs[] = {
      {12, 12, true},  {12, 13, false}, {12, bp::kKeyLayer, true}, {12, bp::kFallZoneLayer, true},
      {30, 30, true},  {30, 29, false}, {30, 12, true},             {30, bp::kFallZoneLayer, true},
      {23, bp::kKeyLayer, true},        {bp::kBoomLayer, 12, true},   {bp::kBoomLayer, 27, true},
      {bp::kBoomLayer, bp::kBoomLayer, false}, {bp::kRopeLayer, 12, false}, {bp::kRopeLayer, bp::kRopeLayer, false},
      {bp::kRopeLayer, bp::kHoleLayer, false}, {bp::kHoleLayer, 12, false}, {0, 12, false},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(::testing::Message() << p.a << " x " << p.b);
    // The engine stores which pairs are ignored, so the answer is negated. Both orders are asked
    // because the matrix has to be symmetric.
    EXPECT_EQ(!physics.GetIgnoreLayerCollision(p.a, p.b), p.touch);
    EXPECT_EQ(!physics.GetIgnoreLayerCollision(p.b, p.a), p.touch);
  }
}

}  // namespace
