// Rect transforms: where anchors, pivot, size and offsets put an element,
// how outside moves and re-parenting are kept, and the screen, canvas and
// world conversions.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/transform_tweens.h"
#include "tests/engine/ui/ui_scene.h"

namespace nembrix::testing {
namespace {

using engine::Vec2;

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// One way to place a child. The expected values are worked out by hand for a parent of 200 by 100
// whose pivot is its centre, so its edges lie at -100 and 100 across and at -50 and 50 up.
struct PlacementCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot;
  Vec2 anchoredPosition, sizeDelta;
  Vec2 expectedSize;
  Vec2 expectedLocal;  // the pivot, from the parent's pivot
};

class RectPlacement : public UiScene, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacement, PutsThePivotAndSizesTheRectInA200By100Parent) {
  const PlacementCase& c = GetParam();
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::RectTransform& parent = AddElement("Parent", canvas.transform(), {200, 100});
  engine::RectTransform& child = engine::CreateUiElement(ctx(), "Child", &parent.transform());
  child.SetAnchors(c.anchorMin, c.anchorMax);
  child.SetPivot(c.pivot);
  child.SetSizeDelta(c.sizeDelta);
  child.SetAnchoredPosition(c.anchoredPosition);
  ExpectNear(child.size(), c.expectedSize, "size");
  ExpectNear(child.transform().localPosition().xy(), c.expectedLocal, "local position");
}

// A size is the anchors' span of the parent plus `sizeDelta`: the bottom bar is 200 - 20 = 180
// wide and 0 + 30 = 30 high. A position is the anchor point plus `anchoredPosition`: the top left
// corner is (-100, 50) + (5, -5) = (-95, 45), the bar (0, -50) + (0, 10) = (0, -40), and the right
// edge 100 - 15 = 85.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacement,
    ::testing::Values(
        PlacementCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 40}, {50, 40}, {10, 20}},
        PlacementCase{"StretchedOverTheParent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {0, 0}},
        PlacementCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {30, 20}, {30, 20}, {-95, 45}},
        PlacementCase{"BottomBarStretchedAcross", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 30}, {180, 30}, {0, -40}},
        PlacementCase{"RightEdgeCentredPivot", {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-15, 0}, {30, 30}, {30, 30}, {85, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiScene, OffsetsInsetAStretchedRectFromItsParentsEdges) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::RectTransform& parent = AddElement("Parent", canvas.transform(), {200, 100});
  engine::RectTransform& child = engine::CreateUiElement(ctx(), "Child", &parent.transform());
  child.StretchToParent();
  child.SetOffsetMin({10, 5});
  child.SetOffsetMax({-20, -15});
  // The insets take 10 and 20 from the width and 5 and 15 from the height. The child then spans
  // -90 to 80 and -45 to 35, which puts its centre at (-5, -5).
  ExpectNear(child.size(), {170, 80}, "size");
  ExpectNear(child.transform().localPosition().xy(), {-5, -5}, "centre");
  ExpectNear(child.offsetMin(), {10, 5}, "offsetMin");
  ExpectNear(child.offsetMax(), {-20, -15}, "offsetMax");

  // The parent grows: the insets hold, so the child grows with it.
  parent.SetSizeDelta({300, 100});
  // Nothing is set on the child; its size must follow from the parent's new width, 300 - 30 = 270.
  ExpectNear(child.size(), {270, 80}, "size after the parent grew");
}

TEST_F(UiScene, AMoveOfTheTransformIsReadBackAsTheAnchoredPosition) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::RectTransform& parent = AddElement("Parent", canvas.transform(), {200, 100});
  engine::RectTransform& child = AddElement("Child", parent.transform(), {20, 20});
  child.SetAnchors({0, 0}, {0, 0});
  child.SetAnchoredPosition({30, 30});

  engine::DOLocalMove(child.transform(), {-40, -10, 0}, 0.5f);  // a tween moves the transform itself
  // The steps must outlast the half second, so that the end position is the one read.
  Step(40);
  // The anchor is the parent's corner at (-100, -50), so a local position of (-40, -10) reads as
  // (60, 40).
  ExpectNear(child.anchoredPosition(), {60, 40}, "anchored from the bottom-left anchor");

  // A layout pass keeps the moved place.
  ui().ForceUpdateCanvases();
  // Fails if layout puts back the place from before the tween.
  ExpectNear(child.transform().localPosition().xy(), {-40, -10}, "after a layout pass");
}

TEST_F(UiScene, ReparentingKeepsTheElementWhereItIsOnScreen) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::RectTransform& left = AddElement("Left", canvas.transform(), {100, 100}, {-100, 0});
  engine::RectTransform& right = AddElement("Right", canvas.transform(), {120, 80}, {90, 50});
  engine::RectTransform& item = AddElement("Item", left.transform(), {20, 20}, {10, 10});
  right.SetAnchors({0, 0}, {0, 0});  // anchors other than the centre, so the anchored position must change
  item.SetAnchors({1, 1}, {1, 1});
  // Taken after both anchor changes, as these can move the item themselves; only the change of
  // parent lies between the two readings.
  const engine::ScreenRect before = item.screenRect();

  item.SetParent(&right.transform());
  const engine::ScreenRect after = item.screenRect();
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, before.y, 1e-3f);
  EXPECT_EQ(item.transform().parent(), &right.transform());

  // It now follows its new parent.
  right.SetAnchoredPosition(right.anchoredPosition() + Vec2{5, 0});
  // Shows that the item hangs on the new parent and wasn't just left at a fixed place on screen.
  EXPECT_NEAR(item.screenRect().x, before.x + 5, 1e-3f);
}

TEST_F(UiScene, ConvertsBetweenScreenCanvasAndWorldPoints) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  canvas.scaleFactor = 2;  // 180 x 320 canvas units on the 360 x 640 screen
  // The scale is a plain field, so a layout is forced before the size that depends on it is read.
  ui().ForceUpdateCanvases();
  ExpectNear(canvas.rectTransform().size(), {180, 320}, "canvas size");
  // Canvas points count from the centre with y upwards, screen points from the top left with y
  // downwards: (0 - 180) / 2 = -90 and (320 - 0) / 2 = 160. The way back gives 180 + 45 * 2 = 270
  // and 320 + 80 * 2 = 480.
  ExpectNear(ui().ScreenToCanvasPoint(canvas, {0, 0}), {-90, 160}, "top-left corner");
  ExpectNear(ui().CanvasToScreenPoint(canvas, {45, -80}), {270, 480}, "canvas to screen");

  engine::GameObject& camera = ctx().CreateGameObject("Camera");
  camera.SetTag(engine::kMainCameraTag);
  // The orthographic size is half the view's height, so 640 pixels cover 10 units. At two pixels
  // to a canvas unit, one world unit is 32 canvas units.
  camera.AddComponent<engine::Camera>().orthographicSize = 5;  // 64 pixels a unit
  ExpectNear(ui().WorldToCanvasPoint(canvas, {1, 1}), {32, 32}, "world to canvas");
  ExpectNear(ui().CanvasToWorldPoint(canvas, {32, -64}), {1, -2}, "canvas to world");
}

TEST_F(UiScene, ScreenMetricsAndTheSafeArea) {
  EXPECT_EQ(ui().screenSize(), (engine::ScreenSize{360, 640}));
  EXPECT_FLOAT_EQ(ui().aspect(), 360.f / 640.f);
  // The second inset is taken from the top and the fourth from the bottom: the safe area starts at
  // y = 44 and is 640 - 44 - 34 = 562 high.
  ui().safeAreaInsets = {0, 44, 0, 34};
  const engine::ScreenRect safe = ui().safeArea();
  EXPECT_EQ(safe, (engine::ScreenRect{0, 44, 360, 562}));
}

TEST_F(UiScene, ACanvasSortOrderIsReadSetAndResetToItsBuiltValue) {
  engine::Canvas& canvas = AddCanvas("Popups", 3);
  canvas.SetSortingOrder(40);
  EXPECT_EQ(canvas.sortingOrder(), 40);
  // Goes back to the order the canvas was built with, 3, and not to zero.
  canvas.ResetSortingOrder();
  EXPECT_EQ(canvas.sortingOrder(), 3);
}

}  // namespace
}  // namespace nembrix::testing
