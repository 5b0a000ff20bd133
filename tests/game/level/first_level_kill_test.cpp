// A first launch may be killed at any moment before its first win. Whatever it
// left on disk, the next launch plays the shipped first level from its first
// step, with its tutorial, and the level's recorded solution wins it.
//
// A kill is taken as a copy of the data directory between two frames: every
// save is a committed transaction, so the copy holds what a kill there leaves.

#include <gtest/gtest.h>

#include <functional>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui.h"
#include "engine/util/random.h"
#include "game/board/level.h"
#include "game/elements/tutorial.h"
#include "game/core/data_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "platform/ads/ads.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

const std::filesystem::path kSource = NEMBRIX_SOURCE_DIR;
// The first level's steps by their design ids.
constexpr int kFirstStepTemplate = 101;
// The recorded taps count from this many frames after the step is ready (as the solutions test plays them).
constexpr std::int64_t kFirstTapFrame = 330;
constexpr std::int64_t kFirstTapDelay = 10;
constexpr int kSettleFrames = 600;
constexpr int kKills = 20;

bool Ready() { return game::CreateLevelManager::StepReady(); }

std::string ActiveScene(TestApp& app) {
  engine::SceneManager& scenes = app.ctx().scenes();
  return std::string(scenes.NameOf(scenes.activeScene()));
}

engine::InputScript FirstLevelSolution() {
  engine::InputScript script;
  engine::InputScriptError error;
  EXPECT_TRUE(engine::LoadInputScript(kSource / "tests/fixtures/solutions/level_0.jsonl", script, error)) << error.message;
  return script;
}

std::unique_ptr<TestApp> Launch(const std::filesystem::path& dir) {
  TestAppOptions options;
  options.startGame = true;
  options.dataDir = dir;
  return std::make_unique<TestApp>(std::move(options));
}

// Plays the recorded taps from a ready first step; `eachFrame` runs after every frame. True once the level is won.
bool PlaySolution(TestApp& app, const engine::InputScript& script, const std::function<void()>& eachFrame) {
  auto* input = app.ctx().GetSubsystem<engine::Input>();
  auto* ui = app.ctx().GetSubsystem<engine::Ui>();
  const game::SaveData& data = *game::DataManager::LiveData();
  auto step = [&] {
    app.step();
    eachFrame();
  };
  std::int64_t frame = kFirstTapFrame - kFirstTapDelay;
  for (const engine::ScriptedTap& tap : script.taps) {
    for (; frame < tap.frame; ++frame) step();
    if (!Ready()) return false;
    if (!tap.click.empty()) {
      const auto at = ui->ScreenPointOf(tap.click);
      if (!at) return false;
      input->InjectTap(*at);
    } else if (!input->InjectTapWorld(tap.point)) {
      return false;
    }
  }
  for (int f = 0; f < kSettleFrames && data.level == 0; ++f) step();
  return data.level == 1;
}

// From Home, the player closes the launch's ad and starts the saved level.
void StartFromHome(TestApp& app) {
  auto* ads = app.ctx().GetSubsystem<platform::Ads>();
  if (ads->showing()) ads->Close();
  app.advance(2);
  for (const char* button : {"Canvas/Home/Play", "Canvas/PopupWinStreak/Panel/Content/Start"}) {
    const auto at = app.ctx().GetSubsystem<engine::Ui>()->ScreenPointOf(button);
    ASSERT_TRUE(at) << button;
    app.ctx().GetSubsystem<engine::Input>()->InjectTap(*at);
    app.step(2);
  }
}

TEST(FirstLevelAfterAKill, EveryNextLaunchPlaysTheShippedFirstLevelWhichItsSolutionWins) {
  const engine::InputScript solution = FirstLevelSolution();
  ASSERT_FALSE(solution.taps.empty());
  TempDir root;
  const std::filesystem::path first = root.path() / "first";

  // Half the kills fall in the start-up (loading, the first save, the level build), half during play.
  engine::Random random(2027);
  const int playStart = static_cast<int>(kFirstTapFrame);
  const int playEnd = static_cast<int>(solution.taps.back().frame) + playStart;
  std::set<int> killFrames;
  while (static_cast<int>(killFrames.size()) < kKills / 2) killFrames.insert(random.Range(1, playStart));
  while (static_cast<int>(killFrames.size()) < kKills) killFrames.insert(random.Range(playStart, playEnd));

  std::vector<std::filesystem::path> kills;
  int launchFrame = 0;
  auto maybeKill = [&] {
    ++launchFrame;
    const game::SaveData* data = game::DataManager::LiveData();
    if (!killFrames.count(launchFrame) || (data && data->level != 0)) return;
    const std::filesystem::path copy = root.path() / ("kill_" + std::to_string(launchFrame));
    std::filesystem::copy(first, copy, std::filesystem::copy_options::recursive);
    kills.push_back(copy);
  };
  {
    std::unique_ptr<TestApp> app = Launch(first);
    for (int f = 0; f < 2000 && !Ready(); ++f) {
      app->step();
      maybeKill();
    }
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(PlaySolution(*app, solution, maybeKill)) << "the first launch wins its level";
  }
  ASSERT_GE(kills.size(), static_cast<std::size_t>(kKills) * 3 / 4) << "the kills fall before the win";

  for (const std::filesystem::path& dir : kills) {
    SCOPED_TRACE(dir.filename().string());
    std::unique_ptr<TestApp> app = Launch(dir);
    ASSERT_TRUE(StepUntil(*app, [&] { return ActiveScene(*app) == "Home" || (ActiveScene(*app) == "Game" && Ready()); }));
    if (ActiveScene(*app) == "Home") {
      StartFromHome(*app);
      ASSERT_TRUE(StepUntil(*app, Ready));
    }
    const game::SaveData& data = *game::DataManager::LiveData();
    EXPECT_EQ(data.level, 0);
    EXPECT_FALSE(data.isNextLevel) << "the first step";
    const game::Level* built = game::LevelManager::instance->currentLevel.get();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->templateId, kFirstStepTemplate);
    app->step(30);
    EXPECT_TRUE(built->gameObject().GetComponent<game::Tutorial>()) << "with its tutorial";
    EXPECT_TRUE(PlaySolution(*app, solution, [] {})) << "the recorded solution wins the level";
  }
}

}  // namespace
}  // namespace nembrix::testing
