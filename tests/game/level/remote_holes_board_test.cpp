// Remote hole changes on a built step: removals by hole id shift the later
// holes down, additions keep 0.25 clear of every hole, each hole keeps one
// visible mark; and the remote hole-switch switch decides the switch flags.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/board/hole_in_iron.h"
#include "game/level/level_item_manager.h"
#include "game/level/remote_hole_config.h"
#include "tests/game/level/board_fixture.h"

namespace nembrix::testing {
namespace {

constexpr int kDesign = 40;

class RemoteHolesBoardTest : public BoardTest {
 protected:
  // Four empty holes in a row at x = -3, -1, 1, 3, ids 10 to 13.
  void WriteRow() {
    game::StageLevelModel step;
    step.templateId = kDesign;
    for (int i = 0; i < 4; ++i) step.holeModels.push_back(HoleAt(10 + i, -3.f + 2.f * i, 0, false));
    WriteLevel("LevelData_0", TwoSteps(step));
  }
  // Step 1 changes read as the remote configuration would give them.
  void Remote(const char* text) {
    auto& go = ctx().CreateGameObject("RmoteConfigHoleManager");
    auto& manager = go.AddComponent<game::RmoteConfigHoleManager>();
    auto& step1 = go.AddComponent<game::RemoteHoleStep1Controller>();
    manager.step1 = &step1;
    ASSERT_TRUE(step1.ParseData(text, false));
  }
  // The visible marks on the backboard, in sibling order.
  std::vector<engine::Vec3> VisibleMarks() {
    std::vector<engine::Vec3> at;
    for (engine::Transform* child : root().square->children())
      if (child->gameObject().GetComponent<game::HoleInBoardController>() && child->gameObject().activeSelf())
        at.push_back(child->position());
    return at;
  }
};

TEST_F(RemoteHolesBoardTest, RemovalsShiftLaterHolesDownAndAdditionsKeepClearOfEveryHole) {
  WriteRow();
  Start();
  // Removes id 11; adds one hole 0.25 from hole 10 (left out), one 0.26 from hole 13 with a
  // screw, one with hasZidud 2 (empty), and one 0.2 from that last one (left out).
  Remote(R"({"datas":[{"level":40,"remoteHoleIndex":[11],"addHoleDatas":[
      {"positon":{"x":-3,"y":0.25,"z":0},"hasZidud":1},
      {"positon":{"x":3,"y":0.26,"z":5},"hasZidud":1},
      {"positon":{"x":0,"y":2,"z":0},"hasZidud":2},
      {"positon":{"x":0,"y":2.2,"z":0},"hasZidud":1}]}]})");
  ASSERT_TRUE(BuildReady(0));

  ASSERT_EQ(root().holes.size(), 5u);
  EXPECT_EQ(hole(0).ID, 10);
  EXPECT_EQ(hole(1).ID, 12) << "the hole after a removed one moves down a place";
  EXPECT_EQ(hole(2).ID, 13);
  EXPECT_FLOAT_EQ(hole(3).transform().position().x, 3);
  EXPECT_FLOAT_EQ(hole(3).transform().position().y, 0.26f);
  EXPECT_FLOAT_EQ(hole(3).transform().localPosition().z, 0);
  EXPECT_TRUE(hole(3).hasZidud);
  EXPECT_FLOAT_EQ(hole(4).transform().position().y, 2);
  EXPECT_FALSE(hole(4).hasZidud) << "only hasZidud 1 brings a screw";

  const std::vector<engine::Vec3> marks = VisibleMarks();
  ASSERT_EQ(marks.size(), root().holes.size()) << "one visible mark per hole, none for removed or left-out ones";
  for (std::size_t k = 0; k < marks.size(); ++k) {
    EXPECT_FLOAT_EQ(marks[k].x, hole(k).transform().position().x);
    EXPECT_FLOAT_EQ(marks[k].y, hole(k).transform().position().y);
  }
}

TEST_F(RemoteHolesBoardTest, TheHoleSwitchFlagsAreBuiltOnlyWhileTheSwitchIsOn) {
  game::StageLevelModel step;
  game::HoleModel switched = HoleAt(1, 0, 0, false);
  switched.hasLockHoleOnOff = true;
  switched.lockHoleOn = true;
  step.holeModels = {switched};
  WriteLevel("LevelData_0", TwoSteps(step));
  Start();

  struct Case {
    const char* name;
    std::optional<bool> switchOn;  // none: no element-switch manager
  };
  for (const Case& c : {Case{"no manager", std::nullopt}, Case{"on", true}, Case{"off", false}}) {
    SCOPED_TRACE(c.name);
    if (c.switchOn) {
      auto* items = game::LevelItemManager::instance.get();
      if (!items) items = &ctx().CreateGameObject("LevelItemManager").AddComponent<game::LevelItemManager>();
      app().step();  // its start sets the default list
      game::ListLevelItemConfig list = game::LevelItemManager::DefaultList();
      list.levelItemsConfig[0].active = *c.switchOn;
      items->listLevelItemConfig = list;
    }
    ASSERT_TRUE(BuildReady(0));
    EXPECT_EQ(hole(0).hasLockHoleOnOff, c.switchOn.value_or(false));
    EXPECT_EQ(hole(0).lockHoleOn, c.switchOn.value_or(false));
    builder().DespamAllItem();
    app().step();
  }
}

}  // namespace
}  // namespace nembrix::testing
