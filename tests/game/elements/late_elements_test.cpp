// The elements laid out after a step is handed over (screw ropes, sticky
// bombs, moving locks, chocolate) join on fixed frame ends: each kind waits
// one frame end, and one more when the step has some of the kind before it.
// Recorded solutions are timed to these frames.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/context.h"
#include "game/elements/hole_lock_move_manager.h"
#include "game/elements/sticky_bomb_manager.h"
#include "game/elements/zidud_chocolate_manager.h"
#include "game/elements/zidud_rope_control.h"
#include "game/level/level_item_manager.h"
#include "tests/game/level/board_fixture.h"

namespace nembrix::testing {
namespace {

// Bar A on holes 0 and 1, bar B on holes 2 and 3, a bar C on holes 4 and 5; free holes 6 and 7.
game::StageLevelModel Bars() {
  game::StageLevelModel step;
  step.holeModels = {HoleAt(0, -1.8f, 2.5f, true), HoleAt(1, -1.0f, 2.5f, true), HoleAt(2, 1.0f, 0.5f, true),
                     HoleAt(3, 1.8f, 0.5f, true),  HoleAt(4, -1.0f, -1.5f, true), HoleAt(5, -0.2f, -1.5f, true),
                     HoleAt(6, -2.4f, 4, false),   HoleAt(7, 1.2f, 4, false)};
  step.ironModes = {PlateAt(0, -1.4f, 2.5f, 1.6f, 0.7f, 1), PlateAt(1, 1.4f, 0.5f, 1.6f, 0.7f, 2),
                    PlateAt(2, -0.6f, -1.5f, 1.6f, 0.7f, 3)};
  return step;
}

struct Late {
  const char* name;
  bool rope, sticky, lock, chocolate;
  // Frames after the hand-over's frame in which each kind joins.
  int ropeAt, stickyAt, lockAt, chocolateAt;
};

void PrintTo(const Late& c, std::ostream* out) { *out << c.name; }

class LateElements : public BoardTest, public ::testing::WithParamInterface<Late> {};

TEST_P(LateElements, JoinOnTheirFrameEndsAfterTheHandOver) {
  const Late& c = GetParam();
  game::StageLevelModel step = Bars();
  if (c.rope) {
    game::ZidudRopeModel rope;
    rope.s1 = 2;
    rope.s2 = 3;
    rope.l = 1;
    step.zidudRopeModel = {rope};
  }
  if (c.sticky) {
    game::StickyBombModel bomb;
    bomb.i = 0;
    bomb.v = 30;
    step.stickyBombModels = {bomb};
  }
  if (c.lock) step.holeLockMoveModels.emplace_back().i = 0;
  if (c.chocolate) step.zidudChocolateItems.emplace_back().i = "4";
  WriteLevel("LevelData_0", TwoSteps(step));
  Start();
  ctx().CreateGameObject("LevelItemManager").AddComponent<game::LevelItemManager>().listLevelItemConfig =
      game::LevelItemManager::DefaultList();

  std::optional<std::int64_t> handedOver;
  manager().OnStepAdopted.Add([&](game::Level&, bool) { handedOver = ctx().time.frameCount; });
  struct Kind {
    bool present;
    int expected;
    std::function<bool()> joined;
    std::optional<std::int64_t> at;
  };
  Kind kinds[] = {
      {c.rope, c.ropeAt, [] { return !game::ZidudRopeControl::instance->listRope.empty(); }, {}},
      {c.sticky, c.stickyAt, [] { return !game::StickyBombManager::instance->listStickyBomb.empty(); }, {}},
      {c.lock, c.lockAt, [] { return !game::HoleLockMoveManager::instance->listHoleMove.empty(); }, {}},
      {c.chocolate, c.chocolateAt,
       [] { return !game::ZidudChocolateManager::instance->listZidudChocolateItems.empty(); }, {}},
  };
  manager().LoadlevelPool(0);
  for (int frame = 0; frame < 300; ++frame) {
    app().step();
    // The frame just run is frameCount - 1.
    for (Kind& kind : kinds)
      if (!kind.at && kind.joined()) kind.at = ctx().time.frameCount - 1;
  }
  ASSERT_TRUE(handedOver);
  const char* names[] = {"screw rope", "sticky bomb", "moving lock", "chocolate"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    if (!kinds[i].present) {
      EXPECT_FALSE(kinds[i].at);
      continue;
    }
    ASSERT_TRUE(kinds[i].at);
    EXPECT_EQ(*kinds[i].at - *handedOver, kinds[i].expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, LateElements,
                         ::testing::Values(Late{"EveryKind", true, true, true, true, 0, 2, 4, 6},
                                           Late{"ChocolateAlone", false, false, false, true, 0, 0, 0, 3},
                                           Late{"StickyBombAndChocolate", false, true, false, true, 0, 1, 0, 4},
                                           Late{"RopeAndLock", true, false, true, false, 0, 0, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nembrix::testing
