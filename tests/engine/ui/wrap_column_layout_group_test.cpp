// Wrapping columns: children go top down, a child that would pass the foot
// starts the next column beside the last, hidden children take no place, and
// a right-to-left group starts at its right edge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/wrap_column_layout_group.h"
#include "tests/engine/ui/ui_scene.h"

namespace nembrix::testing {
namespace {

using engine::Vec2;

struct WrapCase {
  const char* name;
  bool rightToLeft;
  std::vector<Vec2> children;
  std::vector<bool> hidden;  // empty: all shown
  std::vector<Vec2> expectedTopLeft;  // of the shown children, from the group's top-left, y down
};

class WrapColumns : public UiScene, public ::testing::WithParamInterface<WrapCase> {};

// The group is 200 x 100, with 4 padding, 5 between neighbours and 6 between columns.
TEST_P(WrapColumns, PlaceTheShownChildrenOfA200By100Group) {
  const WrapCase& c = GetParam();
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::RectTransform& group = AddElement("Group", canvas.transform(), {200, 100});
  auto& layout = group.gameObject().AddComponent<engine::WrapColumnLayoutGroup>();
  layout.padding = {4, 4, 4, 4};
  layout.spacing = 5;
  layout.columnSpacing = 6;
  layout.rightToLeft = c.rightToLeft;
  std::vector<engine::RectTransform*> shown;
  for (std::size_t i = 0; i < c.children.size(); ++i) {
    engine::RectTransform& child = AddElement("Child" + std::to_string(i), group.transform(), c.children[i]);
    if (i < c.hidden.size() && c.hidden[i]) child.gameObject().SetActive(false);
    else shown.push_back(&child);
  }
  ui().ForceUpdateCanvases();
  ASSERT_EQ(shown.size(), c.expectedTopLeft.size());
  const engine::ScreenRect g = group.screenRect();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const engine::ScreenRect r = shown[i]->screenRect();
    EXPECT_NEAR(r.x - g.x, c.expectedTopLeft[i].x, 1e-3f) << "child " << i;
    EXPECT_NEAR(r.y - g.y, c.expectedTopLeft[i].y, 1e-3f) << "child " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapColumns,
    ::testing::Values(
        WrapCase{"OneColumnWhileTheyFit", false, {{40, 40}, {40, 40}}, {}, {{4, 4}, {4, 49}}},
        // 4 + 40 + 5 + 40 = 89; a third of 40 would end at 134, past the foot at 96.
        WrapCase{"TheChildPastTheFootStartsTheNextColumn", false, {{40, 40}, {40, 40}, {30, 20}},
                 {}, {{4, 4}, {4, 49}, {50, 4}}},
        WrapCase{"ChildrenCentreAcrossTheirColumn", false, {{40, 40}, {20, 40}, {60, 20}}, {},
                 {{4, 4}, {14, 49}, {50, 4}}},
        WrapCase{"AHiddenChildLeavesNoGap", false, {{40, 40}, {40, 40}, {40, 40}}, {false, true, false},
                 {{4, 4}, {4, 49}}},
        WrapCase{"RightToLeftStartsAtTheRightEdge", true, {{40, 40}, {40, 40}, {30, 20}}, {},
                 {{156, 4}, {156, 49}, {120, 4}}},
        WrapCase{"AChildTallerThanTheGroupTakesAColumnOfItsOwn", false, {{40, 40}, {30, 150}, {20, 20}}, {},
                 {{4, 4}, {50, 4}, {86, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nembrix::testing
