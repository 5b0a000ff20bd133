// Overlay plates: on their own layers, see-through, and holding the screws they cover until they are gone.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/iron.h"
#include "game/elements/iron_overlay_manager.h"
#include "tests/game/elements/board_elements_fixture.h"

namespace nembrix::testing {
namespace {

// Builds steps whose overlay records turn ordinary plates into overlay plates, then checks both
// how they are drawn and what they hold down. In a record, ironId picks the plate and holeId lists
// the screws it covers. A listed screw is marked with hasOverLay and answers a tap with a marker
// instead of lifting, until the plate's own screws are moved away and it has fallen.
constexpr engine::Vec2 kCovered{-0.6f, 0}, kOverlay1{-0.9f, 0.8f}, kOverlay2{-0.3f, 0.8f}, kFree1{3, 3}, kFree2{-3, 3};

// Plate P on two screws; overlay plate O one layer up over P's left screw, on two screws of its own.
game::StageLevelModel OverlayStep() {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(0, kCovered.x, kCovered.y, true), HoleAt(1, 0.6f, 0, true),
                     HoleAt(2, kOverlay1.x, kOverlay1.y, true), HoleAt(3, kOverlay2.x, kOverlay2.y, true),
                     HoleAt(4, kFree1.x, kFree1.y, false), HoleAt(5, kFree2.x, kFree2.y, false)};
  // The plate spans x from -1.2 to 0 and y from -0.15 to 1.05. That takes in the covered screw at
  // (-0.6, 0) and its own two at y 0.8, but not P's right screw at x 0.6.
  game::IronMode over = PlateAt(1, -0.6f, 0.45f, 1.2f, 1.2f, 2);
  step.ironModes = {PlateAt(0, 0, 0), over};
  game::IronOverlayModel record;
  record.ironId = 1;
  record.holeId = {0};
  step.ironOverlayModels = {record};
  return step;
}

class PlateOverlayTest : public ElementsTest {};

TEST_F(PlateOverlayTest, ACoveredScrewShowsTheMarkerUntilItsOverlayPlateHasFallen) {
  Play(OverlayStep());
  EXPECT_EQ(plate(1).gameObject().layer(), 30);
  EXPECT_FLOAT_EQ(plate(1).spriteRenderer->color.a, game::IronOverlayManager::kAlpha);
  EXPECT_EQ(plate(1).spriteRenderer->sortingOrder, game::IronOverlayManager::sortoder);
  EXPECT_TRUE(hole(0).zidud->hasOverLay);
  ASSERT_EQ(plate(0).screws_holes.size(), 2u) << "the covered screw still pins the plate under";

  // There is one marker object, so the same reference serves to see it shown and hidden again.
  engine::GameObject& marker = *game::IronOverlayManager::Instance()->ObjAlertHole;
  Tap(kCovered.x, kCovered.y);
  EXPECT_FALSE(board().isClick) << "not lifted";
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_EQ(marker.transform().position().xy(), kCovered);
  app().advance(0.6);
  EXPECT_FALSE(marker.activeSelf()) << "the marker shows for half a second";

  MoveScrew(kOverlay1, kFree1);
  MoveScrew(kOverlay2, kFree2);
  // With both of its screws gone the overlay plate falls, and the covered screw is released only
  // once it is gone, so the tap has to wait.
  app().advance(2.5);
  Tap(kCovered.x, kCovered.y);
  EXPECT_TRUE(board().isClick) << "the overlay plate is gone: the screw lifts";
}

// The first two plates come from layer 2 and share 30; the third comes from layer 1 and gets the
// next one down, 29. The higher former layer is served first. The records name no covered holes,
// since only the layers matter here.
TEST_F(PlateOverlayTest, PlatesOfOneFormerLayerShareAnOverlayLayerHandedOutFromTheTopDown) {
  game::StageLevelModel step;
  int hole = 0;
  for (int i = 0; i < 3; ++i) {
    const float x = -3.0f + 3.0f * static_cast<float>(i);
    step.holeModels.push_back(HoleAt(hole++, x - 0.4f, 0, true));
    step.holeModels.push_back(HoleAt(hole++, x + 0.4f, 0, true));
    step.ironModes.push_back(PlateAt(i, x, 0, 1.5f, 1, i < 2 ? 2 : 1));
    game::IronOverlayModel record;
    record.ironId = i;
    step.ironOverlayModels.push_back(record);
  }
  Play(step);
  EXPECT_EQ(plate(0).gameObject().layer(), 30);
  EXPECT_EQ(plate(1).gameObject().layer(), 30);
  EXPECT_EQ(plate(2).gameObject().layer(), 29);
}

}  // namespace
}  // namespace nembrix::testing
