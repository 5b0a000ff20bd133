#pragma once
// A board in the Game scene for the special elements: taps, undo and the
// element switch manager on.

#include "engine/input/input.h"
#include "game/board/game_play.h"
#include "game/board/undo_manager.h"
#include "game/board/zidud.h"
#include "game/level/level_item_manager.h"
#include "tests/game/level/board_fixture.h"

namespace nembrix::testing {

class ElementsTest : public BoardTest {
 public:
  void Play(const game::StageLevelModel& step) {
    WriteLevel("LevelData_0", TwoSteps(step));
    Start();
    auto& switches = ctx().CreateGameObject("LevelItemManager").AddComponent<game::LevelItemManager>();
    switches.listLevelItemConfig = game::LevelItemManager::DefaultList();
    ASSERT_TRUE(BuildReady(0));
    // The elements join two frame ends after their set-up.
    app().advance(0.5);
  }
  void Tap(float x, float y) {
    ASSERT_TRUE(ctx().GetSubsystem<engine::Input>()->InjectTapWorld({x, y}));
    app().step(2);
  }
  /// Lifts the screw at `from` and drives it into the hole at `to`.
  void MoveScrew(engine::Vec2 from, engine::Vec2 to) {
    Tap(from.x, from.y);
    Tap(to.x, to.y);
  }
  void Undo() { game::UndoManager::Ins->Undo(); }
  game::GamePlay& board() { return *game::GamePlay::instance; }
};

}  // namespace nembrix::testing
