// Home's level path against the bars over it: no node or chest shows cut by
// the top bar's edge, and a hard level's tag on the play button leaves the
// path's nodes uncovered.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/ui/tag_info_hard.h"
#include "game/ui/ui_level_menu.h"
#include "tests/game/ui/home_fixture.h"

namespace nembrix::testing {
namespace {

struct Span {
  float top, bottom, left, right;
};

Span SpanOf(engine::GameObject& object) {
  const engine::ScreenRect r = engine::RequireRectTransform(object).screenRect();
  return {r.y, r.y + r.height, r.x, r.x + r.width};
}

bool Overlap(const Span& a, const Span& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

engine::GameObject& TopBar(TestApp& app) {
  for (engine::RectTransform* rect : app.ctx().FindObjectsOfType<engine::RectTransform>())
    if (rect->gameObject().name() == "TopBar") return rect->gameObject();
  throw std::logic_error("Home has no top bar");
}

// The nodes and chests on show, each as its level and what it is.
std::vector<std::pair<std::string, engine::GameObject*>> PathParts(game::FormHome_2& bar) {
  std::vector<std::pair<std::string, engine::GameObject*>> parts;
  for (auto& node : bar.uI_Level_Menus) {
    if (!node.exists() || !node->gameObject().activeInHierarchy()) continue;
    const std::string level = node->txt_level ? node->txt_level->text : "?";
    parts.push_back({"node " + level, &node->gameObject()});
    if (node->obj_chest && node->obj_chest->activeInHierarchy()) parts.push_back({"chest " + level, node->obj_chest.get()});
  }
  return parts;
}

class HomePathFit : public HomeLaunch {};

TEST_F(HomePathFit, NoNodeOrChestIsCutByTheTopBar) {
  LaunchOnHome();
  for (const std::int32_t level : {1, 4, 9, 20}) {
    game::FormHome_2& bar = ArriveOnHome(level, level);
    ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
    app->advance(1);  // the path has settled on the current level
    const float barBottom = SpanOf(TopBar(*app)).bottom;
    for (const auto& [what, part] : PathParts(bar)) {
      const Span s = SpanOf(*part);
      EXPECT_TRUE(s.bottom <= barBottom || s.top >= barBottom)
          << what << " at level " << level << " spans " << s.top << ".." << s.bottom << " across the bar's edge "
          << barBottom;
    }
  }
}

TEST_F(HomePathFit, TheHardTagLeavesThePathsNodesUncovered) {
  LaunchOnHome();
  game::GameManager::instance->listLevelHard = {10};
  game::FormHome_2& bar = ArriveOnHome(9, 9);
  ASSERT_TRUE(StepUntil(*app, [&bar] { return bar.loadDone; }));
  app->advance(2);
  engine::GameObject* tag = bar.tagInfoHard->obj_tagHard.get();
  ASSERT_TRUE(tag && tag->activeInHierarchy()) << "a hard level shows its tag";
  for (const auto& [what, part] : PathParts(bar))
    EXPECT_FALSE(Overlap(SpanOf(*tag), SpanOf(*part))) << "the tag covers " << what;
}

}  // namespace
}  // namespace nembrix::testing
