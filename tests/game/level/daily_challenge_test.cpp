// The daily challenge's own road: the board's set-up builds the challenge
// asset of the chosen day instead of the saved level.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/records/record_json.h"
#include "game/board/game_play.h"
#include "game/board/level.h"
#include "game/board/undo_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "tests/game/level/board_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

bool Ready() { return game::CreateLevelManager::StepReady(); }

TEST(DailyChallenge, TheSetUpBuildsTheChallengeOfTheChosenDayFromItsOwnAssets) {
  // A full copy, because one challenge file is overwritten below and the source tree must stay as
  // it is.
  TempDir assets;
  std::filesystem::copy(std::filesystem::path(NEMBRIX_SOURCE_DIR) / "assets", assets.path(),
                        std::filesystem::copy_options::recursive);
  game::StageLevelModel step;
  // An id that marks this step, so that the board built from it can be told from the saved
  // level's.
  step.templateId = 4242;
  step.holeModels = {HoleAt(1, -0.6f, 0, true), HoleAt(2, 0.6f, 0, true), HoleAt(3, 2, 3, false)};
  step.ironModes = {PlateAt(1, 0, 0)};
  game::LevelGameModel challenge;
  challenge.step1 = step;
  // In place of the shipped asset of that day.
  std::ofstream(assets.path() / "levels" / "challenge" / "ChallengeLevel_6.json") << engine::WriteRecordJson(challenge);

  TestAppOptions options;
  options.startGame = true;
  options.settings = {"assets.root=" + assets.path().string()};
  TestApp app(std::move(options));
  // The saved level's board is ready before the challenge is switched on, so the test covers the
  // change from one to the other.
  ASSERT_TRUE(StepUntil(app, Ready));
  game::SaveData& data = *game::DataManager::LiveData();
  // A copy, not a reference: data is the live record, and the last checks compare it with the
  // values from before the challenge.
  const game::SaveData before = data;

  game::GameManager::instance->isChallenge = true;
  data.currentDailyChallenge = 90;  // 90 mod 14 challenge assets
  game::CreateLevelManager::instance->DespamAllItem();
  game::GamePlay::instance->SetUp();
  // StepReady alone could still answer for the old board, so the wait also asks for the marked
  // step.
  ASSERT_TRUE(StepUntil(app, [] {
    const game::Level* built = game::LevelManager::instance->currentLevel.get();
    return Ready() && built && built->templateId == 4242;
  }));

  game::LevelManager& manager = *game::LevelManager::instance;
  // 90 = 6 * 14 + 6, which is why the file written above is number 6.
  EXPECT_EQ(manager.indexLevel, 6);
  EXPECT_EQ(manager.objectLeft, 1);
  EXPECT_EQ(game::UndoManager::Ins->CurrentCoutMove(), 0) << "a fresh undo history";
  EXPECT_EQ(data.level, before.level);
  EXPECT_EQ(data.isNextLevel, before.isNextLevel);
}

}  // namespace
}  // namespace nembrix::testing
