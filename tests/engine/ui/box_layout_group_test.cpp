// Box layout groups: where padding, spacing, alignment, flexible and
// stretched children put the children of a row or a column, how a group fits
// itself to them, and that a layout with nothing changed writes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/box_layout_group.h"
#include "engine/ui/layout_element.h"
#include "tests/engine/ui/ui_scene.h"

namespace nembrix::testing {
namespace {

using engine::Vec2;

// A rect from its group's top-left corner, y down.
struct Box {
  Vec2 topLeft, size;
};

// One child as a case describes it. A child left at the defaults gets no LayoutElement at all, so
// the table also covers children known to the group only by their rect.
struct Child {
  Vec2 size;
  // Share of the space left along the group's direction. It replaces the child's own length: in a
  // 200 wide row a fixed 40 leaves 160, which weights 1 and 3 split into 40 and 120, and the 999
  // given as the first one's width counts for nothing.
  float weight = 0;
  // Fills the group across its direction, inside the padding: 200 - 10 - 10 = 180 for a column
  // padded by 10. Such a child does not widen a group that fits across, so 300 wide stretched next
  // to 80 wide plain gives a group of 80.
  bool stretch = false;
  // Takes no part in the layout: the rect stays centred at (200 - 50) / 2 = 75 and (100 - 20) / 2
  // = 40, and the next child moves up as if this one were not there.
  bool ignore = false;
};

// One row of the table. Both lists run in child order, and expected needs a box for each child,
// the ignored ones included, because the test reads it by the child's index.
struct LayoutCase {
  const char* name;
  bool horizontal;
  // Given as left, right, top, bottom: {10, 20, 5, 15} puts the first child at (10, 5).
  engine::RectOffset padding;
  float spacing;
  // Places the run of children as a whole along the group and each child on its own across it.
  // Centred in a row, 40 + 10 + 60 = 110 leaves 90, so the run starts at 45, while the heights 20
  // and 40 start at 40 and 30.
  engine::TextAnchor alignment;
  // Along is x for a row and y for a column. Fitting sums lengths, spacing and padding along, 5 +
  // 40 + 10 + 60 + 5 = 120, and takes the largest child plus padding across, 5 + 30 + 5 = 40. A
  // side that is not fitted keeps its 200 or 100.
  bool fitAlong, fitAcross;
  std::vector<Child> children;
  Vec2 expectedGroup;
  std::vector<Box> expected;
};

// Both axes are checked even when the first one fails, so a failure shows the whole error; the
// label tells which child it was.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Subtracting the group's corner makes the result independent of where the group sits, which
// matters because a fitted group changes size. Screen sizes are compared with canvas sizes as they
// are, so this relies on a canvas scale of one.
Box BoxIn(const engine::RectTransform& group, const engine::RectTransform& child) {
  const engine::ScreenRect g = group.screenRect(), c = child.screenRect();
  return {{c.x - g.x, c.y - g.y}, {c.width, c.height}};
}

class BoxLayout : public UiScene, public ::testing::WithParamInterface<LayoutCase> {};

// The group is 200 x 100, centred on the canvas, until it fits itself.
TEST_P(BoxLayout, PlacesTheChildrenOfA200By100Group) {
  const LayoutCase& c = GetParam();
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::RectTransform& group = AddElement("Group", canvas.transform(), {200, 100});
  // The settings below belong to the shared base, so one pointer serves rows and columns alike.
  engine::BoxLayoutGroup* layout = nullptr;
  if (c.horizontal)
    layout = &group.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  else
    layout = &group.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = c.padding;
  layout->spacing = c.spacing;
  layout->childAlignment = c.alignment;
  layout->fitToContent = c.fitAlong;
  layout->fitAcross = c.fitAcross;
  std::vector<engine::RectTransform*> children;
  for (std::size_t i = 0; i < c.children.size(); ++i) {
    const Child& child = c.children[i];
    engine::RectTransform& rect = AddElement("Child" + std::to_string(i), group.transform(), child.size);
    if (child.weight > 0 || child.stretch || child.ignore) {
      auto& element = rect.gameObject().AddComponent<engine::LayoutElement>();
      element.flexibleWeight = child.weight;
      element.stretchAcross = child.stretch;
      element.ignoreLayout = child.ignore;
    }
    children.push_back(&rect);
  }
  // Lays out at once, without running a frame, so the rects can be read right after.
  ui().ForceUpdateCanvases();
  ExpectNear(group.size(), c.expectedGroup, "group size");
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Box box = BoxIn(group, *children[i]);
    ExpectNear(box.topLeft, c.expected[i].topLeft, "child " + std::to_string(i) + " corner");
    ExpectNear(box.size, c.expected[i].size, "child " + std::to_string(i) + " size");
  }
}

using engine::TextAnchor;

// Lower right counts back from the far edges: with 10 of padding there, a 50 wide child starts at
// 200 - 10 - 50 = 140, and the two heights of 20 start at 100 - 10 - 40 = 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxLayout,
    ::testing::Values(
        LayoutCase{"ColumnInsidePaddingWithSpacing", false, {10, 20, 5, 15}, 4, TextAnchor::kUpperLeft, false, false,
                   {{{50, 20}}, {{30, 10}}}, {200, 100}, {{{10, 5}, {50, 20}}, {{10, 29}, {30, 10}}}},
        LayoutCase{"RowCentredBothWays", true, {}, 10, TextAnchor::kMiddleCenter, false, false,
                   {{{40, 20}}, {{60, 40}}}, {200, 100}, {{{45, 40}, {40, 20}}, {{95, 30}, {60, 40}}}},
        LayoutCase{"ColumnAtTheLowerRightInsidePadding", false, {0, 10, 0, 10}, 0, TextAnchor::kLowerRight, false,
                   false, {{{50, 20}}, {{30, 20}}}, {200, 100}, {{{140, 50}, {50, 20}}, {{160, 70}, {30, 20}}}},
        LayoutCase{"RowFitsItsChildrenBothWays", true, {5, 5, 5, 5}, 10, TextAnchor::kUpperLeft, true, true,
                   {{{40, 20}}, {{60, 30}}}, {120, 40}, {{{5, 5}, {40, 20}}, {{55, 5}, {60, 30}}}},
        LayoutCase{"ColumnFitsAlongOnly", false, {}, 5, TextAnchor::kUpperCenter, true, false,
                   {{{50, 20}}, {{50, 30}}}, {200, 55}, {{{75, 0}, {50, 20}}, {{75, 25}, {50, 30}}}},
        LayoutCase{"FlexibleChildrenShareWhatTheOthersLeave", true, {}, 0, TextAnchor::kUpperLeft, false, false,
                   {{{40, 20}}, {{999, 20}, 1}, {{0, 20}, 3}}, {200, 100},
                   {{{0, 0}, {40, 20}}, {{40, 0}, {40, 20}}, {{80, 0}, {120, 20}}}},
        LayoutCase{"StretchedAndIgnoredChildren", false, {10, 10, 10, 10}, 0, TextAnchor::kUpperLeft, false, false,
                   {{{50, 20}, 0, true}, {{50, 20}, 0, false, true}, {{50, 20}}}, {200, 100},
                   {{{10, 10}, {180, 20}}, {{75, 40}, {50, 20}}, {{10, 30}, {50, 20}}}},
        LayoutCase{"AFittedWidthIgnoresStretchedChildren", false, {}, 0, TextAnchor::kUpperLeft, true, true,
                   {{{300, 10}, 0, true}, {{80, 20}}}, {80, 30}, {{{0, 0}, {80, 10}}, {{0, 10}, {80, 20}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The column's size depends on the row's fitted size, so the row has to be measured first. Both
// start at 10 x 10, a size that would show up in the result if the column used the row's old rect.
TEST_F(UiScene, AFittedRowInAFittedColumnSizesTheColumn) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::RectTransform& column = AddElement("Column", canvas.transform(), {10, 10});
  auto& outer = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  outer.fitToContent = outer.fitAcross = true;
  outer.spacing = 6;
  engine::RectTransform& row = AddElement("Row", column.transform(), {10, 10});
  auto& inner = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  inner.fitToContent = inner.fitAcross = true;
  inner.spacing = 4;
  AddElement("A", row.transform(), {40, 20});
  AddElement("B", row.transform(), {30, 30});
  AddElement("Caption", column.transform(), {60, 10});
  ui().ForceUpdateCanvases();
  // Along the row 40 + 4 + 30 = 74; across it the taller child, 30.
  ExpectNear(row.size(), {74, 30}, "row");
  // The row is wider than the 60 of the caption, so the width is 74; the height is 30 + 6 + 10 =
  // 46.
  ExpectNear(column.size(), {74, 46}, "column");
}

TEST_F(UiScene, ALayoutWithNothingChangedMovesNothingAndAChangeIsLaidOutAgain) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::RectTransform& column = AddElement("Column", canvas.transform(), {200, 300});
  auto& layout = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout.spacing = 8;
  layout.fitToContent = true;
  engine::RectTransform& first = AddElement("First", column.transform(), {100, 40});
  engine::RectTransform& second = AddElement("Second", column.transform(), {100, 40});
  // Lets the first layout settle, so that the versions read next already include its writes.
  Step(2);
  // The version stands in for writes to the transform: comparing positions would miss a layout
  // that writes the same values again each frame.
  const auto firstPose = first.transform().poseVersion(), secondPose = second.transform().poseVersion();
  Step(3);
  EXPECT_EQ(first.transform().poseVersion(), firstPose);
  EXPECT_EQ(second.transform().poseVersion(), secondPose);
  // A hidden child leaves its place to the next one.
  first.gameObject().SetActive(false);
  Step();
  EXPECT_NEAR(BoxIn(column, second).topLeft.y, 0, 1e-3f);
  // One child is left, so neither its neighbour's height nor the spacing counts: 40 instead of 40
  // + 8 + 40 = 88.
  EXPECT_NEAR(column.size().y, 40, 1e-3f);
}

}  // namespace
}  // namespace nembrix::testing
