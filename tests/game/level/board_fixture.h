#pragma once
// A board scene over a temporary assets directory: write level files, build
// an asset index and step until the step is ready.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/records/record_json.h"
#include "engine/scene/scene_manager.h"
#include "game/board/hole.h"
#include "game/board/iron.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_data.h"
#include "game/level/level_manager.h"
#include "game/ui/game_scene.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {

/// A plain hole record.
inline game::HoleModel HoleAt(int id, float x, float y, bool screw) {
  game::HoleModel h;
  h.id = id;
  h.transModel.position = {x, y, 0};
  h.hasZidud = screw;
  return h;
}

/// A w x h rectangular plate record centred at (x, y).
inline game::IronMode PlateAt(int id, float x, float y, float w = 2, float h = 1, int layer = 1) {
  game::IronMode p;
  p.id = id;
  p.layer = layer;
  p.layerPhysic = 9 + layer;
  p.spriteName = "wood";
  p.transModel.position = {x, y, 0};
  p.polygonColliderPoints = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  return p;
}

class BoardTest : public ::testing::Test {
 protected:
  /// Writes a level file under its address.
  void WriteLevel(const std::string& address, const game::LevelGameModel& level) {
    WriteText(address, engine::WriteRecordJson(level));
  }
  /// Writes a level file's text under its address, as it stands.
  void WriteText(const std::string& address, const std::string& text) {
    std::ofstream(assets_.path() / (address + ".json")) << text;
  }
  /// A level whose two steps are both `step`.
  static game::LevelGameModel TwoSteps(const game::StageLevelModel& step) {
    game::LevelGameModel level;
    level.step1 = step;
    level.step2 = step;
    return level;
  }
  /// Starts the app on the Game scene, drawn offscreen when asked.
  void Start(bool offscreen = false) {
    TestAppOptions options;
    options.offscreen = offscreen;
    options.settings = {"assets.root=" + assets_.path().string()};
    app_ = std::make_unique<TestApp>(std::move(options));
    ctx().scenes().Register("Game", game::BuildGameScene);
    ctx().scenes().LoadScene("Game");
    app_->step();
  }
  /// Builds an asset index as the level manager does and steps until the step is ready.
  bool BuildReady(int index) {
    manager().LoadlevelPool(index);
    return StepUntil(*app_, game::CreateLevelManager::StepReady);
  }
  /// Builds the saved level's own asset, tutorials and all, and steps until the step is ready.
  bool BuildSaved() {
    manager().LoadLevel();
    return StepUntil(*app_, game::CreateLevelManager::StepReady);
  }

  engine::Context& ctx() { return app_->ctx(); }
  TestApp& app() { return *app_; }
  game::LevelManager& manager() { return *game::LevelManager::instance; }
  game::CreateLevelManager& builder() { return *game::CreateLevelManager::instance; }
  game::Level& root() { return *manager().currentLevel; }
  game::Iron& plate(std::size_t i) { return *root().irons.at(i); }
  game::Hole& hole(std::size_t i) { return *root().holes.at(i); }

 private:
  TempDir assets_;
  std::unique_ptr<TestApp> app_;
};

}  // namespace nembrix::testing
