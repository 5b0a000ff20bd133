#pragma once
// A board scene with a fresh save record and configuration, and taps.

#include <memory>

#include "engine/input/input.h"
#include "game/board/flinker.h"
#include "game/board/game_play.h"
#include "game/board/zidud.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/ui/form_game.h"
#include "game/ui/form_game_2.h"
#include "game/ui/ui_manager.h"
#include "tests/game/level/board_fixture.h"

namespace nembrix::testing {

class BoardControllerTest : public BoardTest {
 protected:
  /// Builds `step` as level 0 with a fresh save record and configuration.
  void Play(const game::StageLevelModel& step) {
    WriteLevel("LevelData_0", TwoSteps(step));
    Start();
    app().step();  // the board's set-up starts with no save record, so only the build below runs
    ctx().CreateGameObject("DataManager").AddComponent<game::DataManager>().dataSaved = std::make_shared<game::SaveData>();
    ctx().CreateGameObject("GameConfig").AddComponent<game::GameConfig>();
    // A fresh record is on the first level: its tutorial would flash a screw of its own.
    manager().tutorial_level1.reset();
    BeforeBuild();
    ASSERT_TRUE(BuildReady(0));
  }
  /// Scene additions a fixture needs before the step is built.
  virtual void BeforeBuild() {}
  /// A tap at a world point, and the frame that handles it.
  void Tap(float x, float y) {
    ASSERT_TRUE(ctx().GetSubsystem<engine::Input>()->InjectTapWorld({x, y}));
    app().step(2);
  }
  game::GamePlay& board() { return *game::GamePlay::instance; }
  game::SaveData& data() { return *game::DataManager::LiveData(); }
  game::GameConfig& config() { return *game::GameConfig::instance; }
  game::FormGame& screen() { return *game::UIManager::instance->formGame; }
  game::FormGame_2& boosters() { return *game::UIManager::instance->formGame_2; }
  static bool Flashing(const game::Zidud& screw) { return screw.flinker && screw.flinker->enabled(); }
};

}  // namespace nembrix::testing
