// A level file as the game meets it: an asset text loaded by address, read,
// and one of its steps built onto the board of a headless game, then played
// for a moment (plates swing and fall) and torn down.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/scene/scene_manager.h"
#include "game/board/level.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_manager.h"
#include "game/ui/game_scene.h"
#include "tests/fuzz/fuzz_entry.h"
#include "tests/fuzz/process_rig.h"
#include "tests/support/test_app.h"

namespace nembrix::fuzz {
namespace {

// Frames the load may take to answer; then frames for the build (half a second
// of waits with ropes) and a moment of play on the built board, at a game
// speed that runs a second of play in a quarter of the frames.
constexpr int kAnswerFrames = 10;
constexpr int kBuildAndPlayFrames = 12;
constexpr float kGameSpeed = 4;
// The game keeps every level it loaded for the run: start a fresh game now and
// then so that memory stays flat over millions of inputs.
constexpr int kInputsPerGame = 200;

class LevelBuildRig {
 public:
  LevelBuildRig() { StartGame(); }

  void Build(std::string_view text) {
    const std::int32_t index = inputs_++;
    if (index > 0 && index % kInputsPerGame == 0) StartGame();
    const auto file = assets_.path() / (std::string(game::CreateLevelManager::ADDRESS_LEVEL_PREFIX) +
                                        std::to_string(index) + ".json");
    std::ofstream(file, std::ios::binary) << text;
    // Both steps are reached: the input's length picks one.
    const std::int32_t step = 1 + static_cast<std::int32_t>(text.size() % 2);
    bool answered = false;
    game::CreateLevelManager& builder = *game::CreateLevelManager::instance;
    builder.CreateNewLevel(index, step, [&answered](game::Level* level) {
      answered = true;
      if (!level) return;
      game::LevelManager::instance->currentLevel = level;
      level->OnInit();
    });
    for (int frame = 0; frame < kAnswerFrames && !answered; ++frame) app_->step();
    if (builder.CanActive()) app_->step(kBuildAndPlayFrames);
    builder.DespamAllItem();
    app_->step();
    std::filesystem::remove(file);
  }

  void RemoveFiles() {
    std::filesystem::remove_all(app_->dataDir());
    std::filesystem::remove_all(assets_.path());
  }

 private:
  void StartGame() {
    app_.reset();
    testing::TestAppOptions options;
    options.settings = {"assets.root=" + assets_.path().string()};
    app_ = std::make_unique<testing::TestApp>(std::move(options));
    app_->ctx().scenes().Register("Game", game::BuildGameScene);
    app_->ctx().scenes().LoadScene("Game");
    app_->step();
    app_->ctx().time.timeScale = kGameSpeed;
  }

  testing::TempDir assets_;
  std::unique_ptr<testing::TestApp> app_;
  std::int32_t inputs_ = 0;
};

}  // namespace

void FuzzOneInput(std::string_view input) { ProcessRig<LevelBuildRig>().Build(input); }

}  // namespace nembrix::fuzz
