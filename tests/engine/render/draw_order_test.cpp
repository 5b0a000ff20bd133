/*
 * Checks the back-to-front sequence in which renderers are drawn, without drawing anything. Tests
 * build a hierarchy with Add and Group, then Order() collects the renderers against the sorting
 * layers of the app's Renderer2D and returns their names. The expected lists show the ranking:
 * layer first, then order, then place in the hierarchy, with a sorting group ranked as one item
 * among its neighbours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/draw_order.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

// Builds a tree of named renderers and reads back the draw order by name.
class DrawOrderTest : public ::testing::Test {
 protected:
  engine::GameObject& Add(const char* name, int order, engine::GameObject* parent = nullptr,
                          const char* layer = "Default") {
    engine::GameObject& go = t.ctx().CreateGameObject(name, parent ? &parent->transform() : nullptr);
    auto& r = go.AddComponent<engine::SpriteRenderer>("square");
    r.sortingOrder = order;
    r.sortingLayerName = layer;
    return go;
  }
  // The group's object has no renderer of its own, so its name does not show up in Order(); only
  // the sprites below it do.
  engine::GameObject& Group(const char* name, int order, engine::GameObject* parent = nullptr) {
    engine::GameObject& go = t.ctx().CreateGameObject(name, parent ? &parent->transform() : nullptr);
    go.AddComponent<engine::SortingGroup>().sortingOrder = order;
    return go;
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    auto& layers = t.ctx().GetSubsystem<engine::Renderer2D>()->sortingLayers();
    for (engine::Renderer* r : engine::CollectDrawOrder(t.ctx(), layers)) names.push_back(r->name());
    return names;
  }
  TestApp t;
};

using Names = std::vector<std::string>;

TEST_F(DrawOrderTest, OrderThenHierarchyDepthFirst) {
  engine::GameObject& a = Add("a", 0);
  Add("a1", 0, &a);
  Add("b", 0);
  Add("a2", 0, &a);  // a later child of a still draws before b
  Add("top", 1);
  Add("bottom", -1);
  EXPECT_EQ(Order(), (Names{"bottom", "a", "a1", "a2", "b", "top"}));
}

TEST_F(DrawOrderTest, LayersComeBeforeOrders) {
  // The list runs from back to front. It puts Board behind Default and Screws in front, so board's
  // order 50 and screw's order -50 have no say against the other layers.
  t.ctx().GetSubsystem<engine::Renderer2D>()->sortingLayers().Set({"Board", "Default", "Screws"});
  Add("screw", -50, nullptr, "Screws");
  Add("plain", 0);
  Add("board", 50, nullptr, "Board");
  EXPECT_EQ(Order(), (Names{"board", "plain", "screw"}));
}

// At the top level low (3), between (7) and high (10) are compared. Inside high the ranking starts
// anew: high.sprite (-100), nested (0), high.top (5). The 99 of nested.top counts only within
// nested, so high.top still draws after it, and the 1000 of low.sprite does not lift it out of
// low.
TEST_F(DrawOrderTest, GroupsSortAsOneAndKeepTheirMembersTogether) {
  engine::GameObject& high = Group("high", 10);
  Add("high.sprite", -100, &high);
  engine::GameObject& nested = Group("nested", 0, &high);
  Add("nested.top", 99, &nested);
  Add("high.top", 5, &high);
  Add("between", 7);
  engine::GameObject& low = Group("low", 3);
  Add("low.sprite", 1000, &low);
  EXPECT_EQ(Order(), (Names{"low.sprite", "between", "high.sprite", "nested.top", "high.top"}));
}

TEST_F(DrawOrderTest, HiddenRenderersAndTheirSubtreesAreLeftOut) {
  engine::GameObject& parent = Add("parent", 0);
  Add("child", 0, &parent);
  Add("other", 0).GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  EXPECT_EQ(Order(), (Names{"parent", "child"}));
  // Deactivating the object takes its child out too, although the child itself was not changed.
  parent.SetActive(false);
  EXPECT_EQ(Order(), Names{});
}

}  // namespace
}  // namespace nembrix::testing
