#pragma once
// A board with the element switches on, moves by hole index and the unscrew booster.

#include <string>

#include "game/board/level.h"
#include "game/level/level_item_manager.h"
#include "tests/game/board/board_controller_fixture.h"

namespace nembrix::testing {

/// The board fixture with the element switches set up before the build.
class ElementBoardTest : public BoardControllerTest {
 protected:
  void BeforeBuild() override { ctx().CreateGameObject("LevelItemManager").AddComponent<game::LevelItemManager>(); }
  /// Taps the screw of hole `from`, then hole `to`.
  void Move(std::size_t from, std::size_t to) {
    SCOPED_TRACE("move " + std::to_string(from) + " to " + std::to_string(to));
    TapHole(from);
    TapHole(to);
  }
  void TapHole(std::size_t i) {
    const engine::Vec3 at = hole(i).transform().position();
    Tap(at.x, at.y);
  }
  /// Arms the unscrew booster and aims it at hole `i`.
  void Unscrew(std::size_t i) {
    board().isDeleteZidud = true;
    boosters().usingUnscrew = true;
    root().FlashingAllZidud();
    TapHole(i);
  }
};

/// A bar record, 1.6 x 0.7, and the two holes its pins go in.
inline game::IronMode BarAt(int id, float x, float y, int layer) { return PlateAt(id, x, y, 1.6f, 0.7f, layer); }

}  // namespace nembrix::testing
