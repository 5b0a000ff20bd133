// Every shipped level played from its recorded solution through the Game
// scene with taps: both steps won, step 2 built in place, the level advanced
// and saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "game/board/game_play.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/range_check_iron.h"
#include "game/core/data_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_data.h"
#include "game/level/level_manager.h"
#include "game/ui/form_game_2.h"
#include "game/ui/level/popup_tutorial.h"
#include "game/ui/ui_manager.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace {

using nembrix::testing::StepUntil;
using nembrix::testing::TestApp;
using nembrix::testing::TestAppOptions;

const std::filesystem::path kSource = NEMBRIX_SOURCE_DIR;
constexpr int kLevels = 12;
// The first tap comes this many frames after step 1 is ready; the rest keep the recorded spacing.
constexpr int kFirstTapDelay = 10;
// Frames allowed after the last tap for the last plates to fall.
constexpr int kSettleFrames = 600;

bool Ready() { return game::CreateLevelManager::StepReady(); }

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
  for (int i = 0; i < kLevels; ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    engine::InputScript script;
    engine::InputScriptError error;
    ASSERT_TRUE(engine::LoadInputScript(kSource / "tests" / "fixtures" / "solutions" / ("level_" + std::to_string(i) + ".jsonl"),
                                        script, error))
        << error.message;
    ASSERT_FALSE(script.taps.empty());
    const game::LevelGameModel asset = LoadAsset(i);

    TestAppOptions options;
    options.startGame = true;
    TestApp app(std::move(options));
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
    bool rebuilding = false;  // step 1's board stays while the camera swoops away
    auto watchSteps = [&] {
      // A booster's tutorial opens on its level's step 2: the player claims it at once.
      game::FormGame_2* hud = game::UIManager::instance ? game::UIManager::instance->formGame_2.get() : nullptr;
      if (game::PopupTutorial* tutorial = hud ? hud->popupTutorial.get() : nullptr;
          tutorial && tutorial->gameObject().activeSelf())
        tutorial->Btn_claim(tutorial->booster);
      rebuilding = rebuilding || (data.isNextLevel && !Ready());
      if (!inStep2 && rebuilding && Ready()) {
        inStep2 = true;
        EXPECT_EQ(manager.currentLevel->irons.size(), PlatesOf(asset.step2));
        second.Listen();
      }
    };
    for (const engine::ScriptedTap& tap : script.taps) {
      for (; frame < tap.frame; ++frame) {
        app.step();
        watchSteps();
      }
      ASSERT_TRUE(Ready()) << "tap at frame " << tap.frame << " comes while no step is playable";
      ASSERT_TRUE(input->InjectTapWorld(tap.point));
    }
    for (int f = 0; f < kSettleFrames && data.level == i; ++f) {
      app.step();
      watchSteps();
    }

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
