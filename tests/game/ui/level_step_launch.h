#pragma once
// A launch on the level screen at a chosen level and step, its board built
// and settled: for the pictures and checks of particular boards.

#include <cstdint>

#include "game/board/level.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/level/level_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/game/ui/gallery.h"

namespace game {

/// Builds the 0-based `level`'s first or second step on the running level screen, once its plates are placed.
inline void PlayLevelStep(TestApp& app, std::int32_t level, bool secondStep) {
  SaveData& data = *DataManager::LiveData();
  data.level = data.indexLevel = level;
  data.isNextLevel = secondStep;
  data.hasTut = true;
  UIManager::instance->ChangeScene(Scene::Game);
  ASSERT_TRUE(nembrix::testing::StepUntil(app, [] {
    const Level* board = LevelManager::Exists() ? LevelManager::instance->currentLevel.get() : nullptr;
    return board && !board->irons.empty();
  }));
  app.advance(2);  // the board is uncovered and the camera settled
}

/// The first launch (straight onto the first level's board), settled.
inline TestApp& OpenOnTheBoard(GalleryRun& run) {
  TestApp& app = Open(run, true);
  EXPECT_TRUE(nembrix::testing::StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Game); }));
  app.advance(2);
  return app;
}

}  // namespace game
