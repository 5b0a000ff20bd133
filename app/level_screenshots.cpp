#include "app/level_screenshots.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "app/game_app.h"
#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "game/core/data_manager.h"
#include "game/level/create_level_manager.h"
#include "game/tools/take_screen_shot_level.h"
#include "game/ui/form_game.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"

namespace nembrix {
namespace {

// Each step waits two frames, its own seconds and one more; a scene change and
// a build come between levels. A run that needs far more frames is stuck.
constexpr std::int64_t kFramesPerLevel = 60 * 30;
constexpr std::int64_t kStartFrames = 60 * 60;

bool StepBuilt() {
  return game::CreateLevelManager::StepReady() && game::UIManager::Exists() && game::UIManager::instance->formGame;
}

game::TakeScreenShotLevel& PlaceTool(engine::Context& context, const LevelScreenshotRun& run,
                                     const game::ToolFolder& out) {
  auto& tool = context.CreateGameObject("TakeScreenShotLevel").AddComponent<game::TakeScreenShotLevel>();
  tool.folder = &out;
  tool.takeScreenListLevels = run.series;
  tool.takeScreenJumpLevel = run.jump > 0;
  tool.stepLevel = run.jump;
  if (auto* device = context.GetSubsystem<engine::Device>()) tool.version = device->appVersion();
  return tool;
}

// Photographs the step on screen unless its picture is taken or being taken. A
// capture begun just before a scene change dies with the scene; its step is
// then taken again in the next one.
void CaptureStepOnScreen(engine::Context& context, const LevelScreenshotRun& run, const game::ToolFolder& out,
                         const game::SaveData& data) {
  if (!StepBuilt()) return;
  game::TakeScreenShotLevel* tool = game::TakeScreenShotLevel::instance.get();
  if (!tool) tool = &PlaceTool(context, run, out);
  if (tool->capturing()) return;
  const std::int32_t level = data.level + 1;
  const std::int32_t step = data.isNextLevel ? 2 : 1;
  if (std::filesystem::exists(out.root() / game::TakeScreenShotLevel::CaptureFile(level, step, tool->version))) return;
  tool->CaptureScreenshot(level, step);
}

bool RangeDone(const LevelScreenshotRun& run, const game::SaveData& data) {
  if (run.series) {
    const auto& counter = game::DataManager::instance->levelTakeScreenCount;
    return counter >= static_cast<std::int32_t>(game::TakeScreenShotLevel::BuiltInSeries().size());
  }
  return data.level + 1 > run.to;
}

int CountPictures(const game::ToolFolder& out) {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(out.root() / "Screenshots", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".png") ++count;
  return count;
}

}  // namespace

int TakeLevelScreenshots(const LevelScreenshotRun& run, const game::ToolFolder& out, std::string& error) {
  const std::optional<std::filesystem::path> dataDir = out.Inside(".screenshot-run-data", error);
  if (!dataDir) return -1;
  int pictures = -1;
  {
    GameAppOptions options;
    options.headless = true;
    options.dataDir = *dataDir;
    options.seed = run.seed;
    options.render = RenderTarget::kOffscreen;
    options.assetDir = run.assetDir;
    options.startGame = true;
    GameApp game(std::move(options));
    engine::App& app = game.app();

    // The first launch opens the Game scene at the first level; from there the range starts.
    std::int64_t frames = 0;
    while (!StepBuilt() && frames++ < kStartFrames) app.Frame();
    game::SaveData* data = game::DataManager::LiveData();
    if (!StepBuilt() || !data) {
      error = "the game did not reach its first level";
    } else {
      const std::vector<std::int32_t> series = game::TakeScreenShotLevel::BuiltInSeries();
      data->level = run.series ? series.front() - 1 : run.from - 1;
      if (run.series) game::DataManager::instance->levelTakeScreenCount = 1;
      data->isNextLevel = false;
      // The first level's own scene must be gone before the range's first step counts as built.
      engine::Ref<game::FormGame> firstScreen = game::UIManager::instance->formGame;
      game::UIManager::instance->ChangeScene(game::Scene::Game);
      while (firstScreen && frames++ < 2 * kStartFrames) app.Frame();

      const std::int64_t levels = run.series ? static_cast<std::int64_t>(series.size())
                                             : (run.to - run.from) / std::max(1, run.jump) + 1;
      const std::int64_t budget = kFramesPerLevel * levels;
      for (frames = 0; frames < budget && !RangeDone(run, *data); ++frames) {
        CaptureStepOnScreen(game.context(), run, out, *data);
        app.Frame();
      }
      if (RangeDone(run, *data)) pictures = CountPictures(out);
      else error = "the series did not finish within its frames";
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(*dataDir, ec);
  return pictures;
}

}  // namespace nembrix
