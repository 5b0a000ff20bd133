// The frame's layout runs only when something it reads changed, yet every change a
// screen makes (setters, plain fields, the tree, activation, components) shows in the
// very next frame, as an every-frame layout would show it.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/ui/box_layout_group.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_scene.h"

namespace nembrix::testing {
namespace {

// A column that counts its arrangements.
class CountingColumn : public engine::VerticalLayoutGroup {
 public:
  int arranged = 0;
  void Arrange() override {
    ++arranged;
    // The base class still places the rows; without this call the counter would work but nothing
    // would be laid out.
    VerticalLayoutGroup::Arrange();
  }
};

// One child as laid out. The defaulted comparison is exact, with no tolerance on the floats.
struct Placed {
  std::string name;
  engine::Vec3 position;
  engine::Vec2 size;
  bool operator==(const Placed&) const = default;
};

class LayoutOnChange : public UiScene {
 public:
  // The changes below are written from outside, as a screen writes them.
  using UiScene::AddElement;
  using UiScene::ctx;

 protected:
  LayoutOnChange() {
    canvas = &AddCanvas("Canvas");
    columnRect = &AddElement("Column", canvas->transform(), {200, 400});
    column = &columnRect->gameObject().AddComponent<CountingColumn>();
    column->spacing = 4;
    for (int i = 0; i < 3; ++i) {
      engine::RectTransform& row = AddElement("Row" + std::to_string(i), columnRect->transform(), {180, 40});
      row.gameObject().AddComponent<engine::UiImage>();
      rows.push_back(&row);
    }
    // The middle row carries the element, so leaving it out of the layout also shows in the row
    // after it.
    element = &rows[1]->gameObject().AddComponent<engine::LayoutElement>();
    // Lets the new tree settle, so that each test starts from a finished layout.
    Step(3);
  }

  // A snapshot in sibling order: a reordered row shows as a different list, and a row moved to
  // another parent drops out of it.
  std::vector<Placed> Rows() const {
    std::vector<Placed> out;
    for (const engine::Transform* child : columnRect->transform().children()) {
      // A child without a rect is listed with size zero.
      const auto* rt = child->gameObject().GetComponent<engine::RectTransform>();
      out.push_back({child->gameObject().name(), child->position(), rt ? rt->size() : engine::Vec2{}});
    }
    return out;
  }

 public:
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* columnRect = nullptr;
  CountingColumn* column = nullptr;
  engine::LayoutElement* element = nullptr;
  std::vector<engine::RectTransform*> rows;
};

TEST_F(LayoutOnChange, NothingChangedMeansNoLayout) {
  // The setup has already arranged the column, so the count starts again here.
  column->arranged = 0;
  Step(10);
  EXPECT_EQ(column->arranged, 0);
  // A UI element moved every frame (as a tween moves it) is laid out every frame.
  for (int i = 1; i <= 5; ++i) {
    // Each pass writes a different x, so there is a real change in every frame.
    columnRect->transform().SetLocalPosition({static_cast<float>(i), 0, 0});
    Step();
  }
  // A lower bound, since a frame may arrange the column more than once.
  EXPECT_GE(column->arranged, 5);
  // A world object moving does not count.
  engine::GameObject& world = ctx().CreateGameObject("World");
  // Adding the object changes the tree, which may itself cause a layout; these frames get that
  // over with before the count is reset.
  Step(2);
  column->arranged = 0;
  for (int i = 1; i <= 5; ++i) {
    world.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
    Step();
  }
  EXPECT_EQ(column->arranged, 0);
}

struct Change {
  const char* name;
  std::function<void(LayoutOnChange&)> apply;
};

// Tests pick an entry by index and take its name as the test name, so names must be unique. The
// range below follows the array's size, so a new entry runs without further changes.
const Change kChanges[] = {
    {"SpacingWritten", [](LayoutOnChange& s) { s.column->spacing = 30; }},
    {"PaddingWritten", [](LayoutOnChange& s) { s.column->padding.top = 25; }},
    {"AlignmentWritten", [](LayoutOnChange& s) { s.column->childAlignment = engine::TextAnchor::kLowerRight; }},
    {"StretchWritten", [](LayoutOnChange& s) { s.column->stretchChildren = true; }},
    {"ElementLeftOut", [](LayoutOnChange& s) { s.element->ignoreLayout = true; }},
    {"ElementStretched", [](LayoutOnChange& s) { s.element->stretchAcross = true; }},
    {"RowHidden", [](LayoutOnChange& s) { s.rows[0]->gameObject().SetActive(false); }},
    {"RowResized", [](LayoutOnChange& s) { s.rows[0]->SetSizeDelta({180, 90}); }},
    {"RowAdded", [](LayoutOnChange& s) { s.AddElement("New", s.columnRect->transform(), {100, 60}); }},
    {"RowsReordered", [](LayoutOnChange& s) { s.rows[2]->transform().SetSiblingIndex(0); }},
    {"RowMovedOut", [](LayoutOnChange& s) { s.rows[0]->transform().SetParent(&s.canvas->transform()); }},
    {"GroupDisabledThenRowResized",
     [](LayoutOnChange& s) {
       // The group goes off first, so the row's own new size is the change to look for, not other
       // rows pushed down by it.
       s.column->SetEnabled(false);
       s.rows[0]->SetSizeDelta({180, 90});
     }},
    {"ColumnResized", [](LayoutOnChange& s) { s.columnRect->SetSizeDelta({300, 500}); }},
    {"CanvasScaled", [](LayoutOnChange& s) { s.canvas->scaleFactor = 2; }},
    {"RowsRectRemoved", [](LayoutOnChange& s) { s.ctx().Destroy(*s.rows[1]); }},
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class EveryChange : public LayoutOnChange, public ::testing::WithParamInterface<int> {};

TEST_P(EveryChange, ShowsInTheNextFramesAsAFullLayoutWouldPlaceIt) {
  const Change& change = kChanges[GetParam()];
  const std::vector<Placed> before = Rows();
  change.apply(*this);
  Step(2);  // a destroy lands at the end of the first
  // Taken before the forced layout: if the frames had missed the change, the forced pass would
  // move something and the two snapshots would differ.
  const std::vector<Placed> shown = Rows();
  EXPECT_NE(shown, before) << "the change moved nothing, so the case shows nothing";
  ui().ForceUpdateCanvases();
  EXPECT_EQ(shown, Rows());
}

INSTANTIATE_TEST_SUITE_P(Layout, EveryChange, ::testing::Range(0, static_cast<int>(std::size(kChanges))),
                         [](const ::testing::TestParamInfo<int>& info) { return kChanges[info.param].name; });

// A root canvas spans the screen over its scale, whatever a screen wrote to it: the frame's
// fit, which runs only when the tree, the screen or a scale changed, puts it back.
struct CanvasWrite {
  const char* name;
  std::function<void(engine::Canvas&)> apply;
};

const CanvasWrite kCanvasWrites[] = {
    {"RectResized", [](engine::Canvas& c) { c.rectTransform().SetSizeDelta({100, 100}); }},
    {"RectMoved", [](engine::Canvas& c) { c.rectTransform().SetAnchoredPosition({5, 7}); }},
    {"PivotMoved", [](engine::Canvas& c) { c.rectTransform().SetPivot({0, 1}); }},
    {"TransformScaled", [](engine::Canvas& c) { c.transform().SetLocalScale({3, 3, 1}); }},
    {"TransformTurned", [](engine::Canvas& c) { c.transform().SetLocalRotation(30); }},
    {"ScaleFieldWritten", [](engine::Canvas& c) { c.scaleFactor = 2; }},
    {"ScaleFieldAndRectWritten",
     [](engine::Canvas& c) {
       // Both writes fall in the same frame. The scale is kept and the size is not: the rect must
       // end at 180 x 320, not 100 x 100.
       c.scaleFactor = 2;
       c.rectTransform().SetSizeDelta({100, 100});
     }},
};

class RootCanvasFit : public LayoutOnChange, public ::testing::WithParamInterface<int> {
 protected:
  // The screen is 360 x 640. At scale 2 the rect is 180 x 320 and the local scale 2, which covers
  // the screen again, while the position stays at the screen's middle. The scale is read from the
  // canvas, so a written scale is expected to last.
  void ExpectFitted(engine::Canvas& c) {
    const float scale = c.scaleFactor;
    EXPECT_EQ(c.rectTransform().sizeDelta(), (engine::Vec2{360 / scale, 640 / scale})) << c.name();
    EXPECT_EQ(c.rectTransform().anchoredPosition(), (engine::Vec2{180, 320})) << c.name();
    EXPECT_EQ(c.rectTransform().pivot(), (engine::Vec2{0.5f, 0.5f})) << c.name();
    EXPECT_EQ(c.transform().localScale(), (engine::Vec3{scale, scale, 1})) << c.name();
    EXPECT_EQ(c.transform().localRotation(), 0) << c.name();
  }
};

TEST_P(RootCanvasFit, AWriteToARootCanvasIsFittedBackInTheNextFrame) {
  engine::Canvas& inner = AddElement("Inner", canvas->transform(), {50, 50}).gameObject().AddComponent<engine::Canvas>();
  Step(2);
  // Checked before the write too, so the later check shows a canvas put back and not one that was
  // never fitted.
  ExpectFitted(*canvas);
  const CanvasWrite& write = kCanvasWrites[GetParam()];
  write.apply(*canvas);
  // One frame only: the fit may not arrive a frame late.
  Step();
  ExpectFitted(*canvas);
  // A canvas inside another keeps its own rect.
  EXPECT_EQ(inner.rectTransform().sizeDelta(), (engine::Vec2{50, 50}));
}

INSTANTIATE_TEST_SUITE_P(Fit, RootCanvasFit, ::testing::Range(0, static_cast<int>(std::size(kCanvasWrites))),
                         [](const ::testing::TestParamInfo<int>& info) { return kCanvasWrites[info.param].name; });

TEST_F(LayoutOnChange, ACanvasMovedOutOfAnotherIsFittedAsARootAndOneMovedInIsLeftAlone) {
  engine::Canvas& inner = AddElement("Inner", canvas->transform(), {50, 50}).gameObject().AddComponent<engine::Canvas>();
  Step(2);
  EXPECT_EQ(inner.rectTransform().sizeDelta(), (engine::Vec2{50, 50}));
  // Without a parent it counts as a root, and at its untouched scale it must take the full 360 x
  // 640.
  inner.transform().SetParent(nullptr, false);
  Step();
  EXPECT_EQ(inner.rectTransform().sizeDelta(), (engine::Vec2{360, 640}));
  // The new parent is the column, so the outer canvas is two levels up and not the direct parent.
  inner.transform().SetParent(&columnRect->transform(), false);
  // The rect still has its size as a root, so a size of its own is written; two frames must then
  // leave it alone.
  inner.rectTransform().SetSizeDelta({40, 30});
  Step(2);
  EXPECT_EQ(inner.rectTransform().sizeDelta(), (engine::Vec2{40, 30}));
}

TEST_F(LayoutOnChange, TouchesAndDrawItemsSeeFieldsWrittenSinceTheLastFrame) {
  const engine::Vec2 onRow = rows[0]->LocalToScreenPoint({0, 0});
  auto* image = rows[0]->gameObject().GetComponent<engine::UiImage>();
  // The row must be hit at first, or the miss checked at the end would prove nothing about the
  // field.
  ASSERT_EQ(ui().Raycast(onRow), image);
  image->raycastTarget = false;
  auto& group = columnRect->gameObject().AddComponent<engine::CanvasGroup>();
  // Takes in the new component, so that the alpha written next is the one change the following
  // frame has to notice.
  Step();
  group.alpha = 0.25f;
  Step();
  EXPECT_NE(ui().Raycast(onRow), image);
  // An empty list would let the loop below pass without checking an item.
  ASSERT_FALSE(ui().drawItems().empty());
  // The row images sit under the column's group, so its alpha must reach each item drawn.
  for (const engine::UiDrawItem& item : ui().drawItems()) EXPECT_FLOAT_EQ(item.alpha, 0.25f);
}

}  // namespace
}  // namespace nembrix::testing
