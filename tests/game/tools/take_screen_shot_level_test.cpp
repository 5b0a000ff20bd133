// The screenshot tool on the real Game scene.

#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics2d.h"
#include "game/core/data_manager.h"
#include "game/level/create_level_manager.h"
#include "game/tools/take_screen_shot_level.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using game::TakeScreenShotLevel;

// Step 1 has a folder of its own and the other steps tried here share Step2. The file name keeps
// the real step number, as the step 3 case shows.
TEST(TakeScreenShotLevelFile, TheFileNamesTheStepsFolderTheLevelTheStepAndTheVersion) {
  EXPECT_EQ(TakeScreenShotLevel::CaptureFile(95, 1, "1.2.3"), "Screenshots/Step1/level_95_step1_1.2.3.png");
  EXPECT_EQ(TakeScreenShotLevel::CaptureFile(95, 2, "1.2.3"), "Screenshots/Step2/level_95_step2_1.2.3.png");
  EXPECT_EQ(TakeScreenShotLevel::CaptureFile(7, 3, "0.1"), "Screenshots/Step2/level_7_step3_0.1.png");
}

class ScreenshotTool : public ::testing::Test {
 protected:
  void SetUp() override {
    TestAppOptions options;
    options.startGame = true;
    options.offscreen = true;
    app = std::make_unique<TestApp>(std::move(options));
    // The tool is created only when the level's step is ready, because it works on the level that
    // is on the board.
    ASSERT_TRUE(StepUntil(*app, game::CreateLevelManager::StepReady));
    std::string error;
    folder = game::ToolFolder::Open(out.path(), error);
    tool = &app->ctx().CreateGameObject("TakeScreenShotLevel").AddComponent<TakeScreenShotLevel>();
    // The tool gets a plain pointer to the folder kept in the fixture. Folder and version are set
    // before the first step, so they are in place when the component starts to run.
    tool->folder = &*folder;
    tool->version = "1.2.3";
    app->step();
  }
  game::SaveData& data() { return *game::DataManager::LiveData(); }

  TempDir out;
  std::unique_ptr<TestApp> app;
  std::optional<game::ToolFolder> folder;
  TakeScreenShotLevel* tool = nullptr;
};

TEST_F(ScreenshotTool, StepOneIsPhotographedWithoutGravityAndThenCleared) {
  // The step at the end of SetUp is enough for the tool to switch gravity off, before any capture
  // is asked for.
  EXPECT_EQ(app->ctx().GetSubsystem<engine::Physics2D>()->gravity().y, 0.0f);
  tool->CaptureScreenshot(95, 1);
  EXPECT_TRUE(tool->capturing());
  // The capture runs over several frames, so the file, the flag and the cleared step are checked
  // after 2.5 seconds and not at once.
  app->advance(2.5);
  EXPECT_TRUE(std::filesystem::exists(out.path() / "Screenshots/Step1/level_95_step1_1.2.3.png"));
  EXPECT_EQ(tool->screenshotFolder, "Screenshots/Step1");
  EXPECT_FALSE(tool->capturing());
  EXPECT_TRUE(data().isNextLevel) << "the step was cleared and the second one follows";
}

TEST_F(ScreenshotTool, TheSeriesEndsAtItsLastEntryWithoutLoadingIt) {
  tool->takeScreenListLevels = true;
  // With the counter at 32 the next entry is the last one. Its level, 1934, goes into the save and
  // the counter moves to 33, but no scene is loaded.
  game::DataManager::instance->levelTakeScreenCount = 32;
  data().isNextLevel = true;
  tool->CaptureScreenshot(1910, 2);
  app->advance(4);
  EXPECT_EQ(data().level, 1934);
  EXPECT_FALSE(data().isNextLevel);
  EXPECT_EQ(game::DataManager::instance->levelTakeScreenCount, 33);
  EXPECT_TRUE(std::filesystem::exists(out.path() / "Screenshots/Step2/level_1910_step2_1.2.3.png"));
  // A reload would have destroyed the tool together with its scene, so its existence shows that
  // there was none.
  EXPECT_TRUE(TakeScreenShotLevel::Exists()) << "no scene change followed";
}

TEST_F(ScreenshotTool, WithoutTheListAStepTwoCaptureMovesOnByOneOrByTheJump) {
  for (const auto& [jump, step] : {std::pair{false, 0}, std::pair{true, 5}}) {
    tool->takeScreenJumpLevel = jump;
    tool->stepLevel = step;
    // Read in each round, since the second one starts from the level the first one left.
    const std::int32_t before = data().level;
    data().isNextLevel = true;
    // The save counts from 0, so the level on screen is one above the saved number.
    tool->CaptureScreenshot(before + 1, 2);
    app->advance(3.5);
    EXPECT_EQ(data().level, before + (jump ? step : 1));
    ASSERT_TRUE(StepUntil(*app, [] { return !TakeScreenShotLevel::Exists(); })) << "the Game scene reloads";
    ASSERT_TRUE(StepUntil(*app, game::CreateLevelManager::StepReady));
    // The old tool went with the old scene, so the next round needs a new one. The folder lives in
    // the fixture and is handed over again.
    tool = &app->ctx().CreateGameObject("TakeScreenShotLevel").AddComponent<TakeScreenShotLevel>();
    tool->folder = &*folder;
    app->step();
  }
}

}  // namespace
}  // namespace nembrix::testing
