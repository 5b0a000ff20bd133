// Every shipped level played from its recorded solution through the Game
// scene with taps: both steps won, step 2 built in place, the level advanced
// and saved.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/renderer_2d.h"
#include "engine/records/record_json.h"
#include "game/board/game_play.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/range_check_iron.h"
#include "game/core/data_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_data.h"
#include "game/level/level_manager.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace {

using nembrix::testing::StepUntil;
using nembrix::testing::TestApp;
using nembrix::testing::TestAppOptions;

const std::filesystem::path kSource = NEMBRIX_SOURCE_DIR;
// The first tap comes this many frames after step 1 is ready; the rest keep the recorded spacing.
constexpr int kFirstTapDelay = 10;
// Frames allowed after the last tap for the last plates to fall.
constexpr int kSettleFrames = 600;
// Frames after step 2 is ready, and after the win, that a shot waits.
constexpr int kShotDelay = 80;

bool Ready() { return game::CreateLevelManager::StepReady(); }

std::filesystem::path SolutionOf(int i) {
  return kSource / "tests" / "fixtures" / "solutions" / ("level_" + std::to_string(i) + ".jsonl");
}

// The shipped levels are numbered from 0 without a gap; each has its solution.
int ShippedLevels() {
  int n = 0;
  while (std::filesystem::exists(SolutionOf(n))) ++n;
  return n;
}

std::size_t PlatesOf(const game::StageLevelModel& step) { return step.ironModes.size(); }

game::LevelGameModel LoadAsset(int i) {
  std::ifstream in(kSource / "assets" / "levels" / ("LevelData_" + std::to_string(i) + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  game::LevelGameModel level;
  EXPECT_TRUE(engine::ReadRecordJson(text.str(), level));
  return level;
}

// Counts the fall zone's claims of the step being played.
struct ClaimCounter {
  int claims = 0;
  void Listen() {
    game::RangeCheckIron::Instance()->OnIronDropClaim.Add([this](int n) { claims += n; });
  }
};

TEST(RecordedSolutions, EveryLevelPlaysThroughBothStepsToASavedWin) {
  const int levels = ShippedLevels();
  ASSERT_GT(levels, 0);
  for (int i = 0; i < levels; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    engine::InputScript script;
    engine::InputScriptError error;
    ASSERT_TRUE(engine::LoadInputScript(SolutionOf(i), script, error))
        << error.message;
    ASSERT_FALSE(script.taps.empty());
    const game::LevelGameModel asset = LoadAsset(i);

    TestAppOptions options;
    options.startGame = true;
    // With NEMBRIX_SOLUTION_SHOTS naming a folder, each level is drawn and shown there in play.
    const char* shots = std::getenv("NEMBRIX_SOLUTION_SHOTS");
    options.offscreen = shots != nullptr;
    TestApp app(std::move(options));
    auto shot = [&](const char* moment) {
      if (!shots) return;
      const auto path = std::filesystem::path(shots) / ("level_" + std::to_string(i) + "_" + moment + ".png");
      if (auto* renderer = app.ctx().GetSubsystem<engine::Renderer2D>()) {
        EXPECT_TRUE(renderer->SaveScreenshot(path));
      }
    };
    ASSERT_TRUE(StepUntil(app, Ready));
    game::SaveData& data = *game::DataManager::LiveData();
    if (data.level != i) {
      data.level = data.indexLevel = i;
      game::CreateLevelManager::instance->DespamAllItem();
      game::LevelManager::instance->LoadLevel();
      ASSERT_TRUE(StepUntil(app, Ready));
    }
    game::GamePlay* board = game::GamePlay::instance.get();
    game::LevelManager& manager = *game::LevelManager::instance;
    const game::Level* step1 = manager.currentLevel.get();
    ASSERT_EQ(step1->irons.size(), PlatesOf(asset.step1));
    ClaimCounter first, second;
    first.Listen();

    auto* input = app.ctx().GetSubsystem<engine::Input>();
    const std::int64_t start = script.taps.front().frame;
    std::int64_t frame = start - kFirstTapDelay;
    bool inStep2 = false;
    std::int64_t step2Shot = -1;
    auto watchSteps = [&] {
      if (!inStep2 && data.isNextLevel && Ready()) {
        inStep2 = true;
        EXPECT_EQ(manager.currentLevel->irons.size(), PlatesOf(asset.step2));
        second.Listen();
        step2Shot = frame + kShotDelay;
      }
      if (frame == step2Shot) shot("step2");
    };
    for (std::size_t t = 0; t < script.taps.size(); ++t) {
      const engine::ScriptedTap& tap = script.taps[t];
      for (; frame < tap.frame; ++frame) {
        app.step();
        watchSteps();
      }
      if (t == 2) shot("step1");  // one move made, the cover long gone
      ASSERT_TRUE(Ready()) << "tap at frame " << tap.frame << " comes while no step is playable";
      ASSERT_TRUE(input->InjectTapWorld(tap.point));
    }
    for (int f = 0; f < kSettleFrames && data.level == i; ++f) {
      app.step();
      watchSteps();
    }
    app.step(kShotDelay);
    shot("won");

    EXPECT_TRUE(inStep2) << "step 2 was built after step 1";
    EXPECT_EQ(first.claims, static_cast<int>(PlatesOf(asset.step1))) << "each plate of step 1 counted once";
    EXPECT_EQ(second.claims, static_cast<int>(PlatesOf(asset.step2))) << "each plate of step 2 counted once";
    EXPECT_EQ(game::GamePlay::instance.get(), board) << "step 2 is built in the same scene";
    EXPECT_EQ(data.level, i + 1);
    EXPECT_FALSE(data.isNextLevel);
    game::SaveData stored;
    ASSERT_TRUE(engine::ReadRecordJson(app.ctx().GetSubsystem<engine::PreferenceStore>()->GetString(game::DataManager::DATA_SAVED), stored));
    EXPECT_EQ(stored.level, i + 1) << "the advanced level is saved at once";
  }
}

}  // namespace
