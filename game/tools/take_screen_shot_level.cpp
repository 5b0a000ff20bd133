/*
 * Takes a picture of each built step and then drives the game on to the next one.
 * CaptureScreenshot starts the routine IECapture, which waits, pauses the game, has Capture write
 * the file, and then reads isNextLevel in the save. When the flag is unset it declares victory on
 * the current step; when set, it clears the board and the flag, picks the next level and reloads
 * the Game scene. A failed picture is logged and does not stop the series.
 */
#include "game/tools/take_screen_shot_level.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics2d.h"
#include "engine/render/renderer_2d.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/ui/form_game.h"
#include "game/ui/scenes.h"
#include "game/ui/ui_manager.h"

namespace game {

// Step 1 has its own folder and every other step goes to Step2: level 95, step 1, version "1.0"
// gives "Screenshots/Step1/level_95_step1_1.0.png".
std::string TakeScreenShotLevel::CaptureFile(std::int32_t level, std::int32_t step, const std::string& version) {
  return fmt::format("{}/level_{}_step{}_{}.png", step == 1 ? "Screenshots/Step1" : "Screenshots/Step2", level, step,
                     version);
}

void TakeScreenShotLevel::Start() {
  if (auto* physics = context().GetSubsystem<engine::Physics2D>()) physics->SetGravity({0, 0});
}

void TakeScreenShotLevel::CaptureScreenshot(std::int32_t level, std::int32_t step) {
  FormGame* screen = UIManager::Exists() ? UIManager::instance->formGame.get() : nullptr;
  if (engine::GameObject* warning = screen ? screen->popupWarning.get() : nullptr) {
    // Scaled to nothing and moved aside so that the warning does not show in the picture.
    warning->transform().SetLocalScale({0, 0, 0});
    warning->transform().SetLocalPosition({100, 100, 0});
  }
  capture_ = StartRoutine(IECapture(level, step));
}

bool TakeScreenShotLevel::capturing() { return capture_ && context().routines().IsRunning(capture_); }

bool TakeScreenShotLevel::Capture(const std::string& file, std::string& error) {
  auto* renderer = context().GetSubsystem<engine::Renderer2D>();
  if (!folder || !renderer) {
    error = "no folder or no renderer";
    return false;
  }
  const std::optional<std::filesystem::path> target = folder->Inside(file, error);
  if (!target) return false;
  std::error_code ec;
  // The error_code overload does not throw; whether the picture was written is decided by
  // SaveScreenshot alone.
  std::filesystem::create_directories(target->parent_path(), ec);
  return renderer->SaveScreenshot(*target, &error);
}

engine::Routine TakeScreenShotLevel::IECapture(std::int32_t level, std::int32_t step) {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  // The wait grows with the step: one second for step 1, two for step 2.
  co_await engine::WaitSeconds{static_cast<float>(step)};

  FormGame* screen = UIManager::Exists() ? UIManager::instance->formGame.get() : nullptr;
  if (screen) screen->PauseGame();
  const std::string file = CaptureFile(level, step, version);
  screenshotFolder = file.substr(0, file.rfind('/'));
  std::string error;
  if (Capture(file, error)) engine::log::Info("Screenshot: {}", file);
  else engine::log::Error("The screenshot {} was not written: {}", file, error);

  co_await engine::WaitSeconds{1};

  SaveData* data = DataManager::LiveData();
  if (!data) co_return;
  if (!data->isNextLevel) {
    if (screen && screen->levelManager) screen->levelManager->Victory();
    co_return;
  }
  if (screen && screen->levelBuilder) screen->levelBuilder->DespamAllItem();
  // Cleared so that the next capture takes the victory branch first.
  data->isNextLevel = false;
  if (takeScreenListLevels) {
    std::int32_t& counter = DataManager::instance->levelTakeScreenCount;
    // A counter outside the list ends the series without a scene change.
    if (counter < 0 || counter >= static_cast<std::int32_t>(listLevelTakeScreenShot.size())) co_return;
    // The list is 1-based and the saved level counts from 0, so 95 is stored as 94.
    data->level = listLevelTakeScreenShot[static_cast<std::size_t>(counter)] - 1;
    ++counter;
    if (counter == static_cast<std::int32_t>(listLevelTakeScreenShot.size())) co_return;
  } else {
    data->level += takeScreenJumpLevel ? stepLevel : 1;
  }
  if (UIManager::Exists()) UIManager::instance->ChangeScene(Scene::Game);
}

}  // namespace game
