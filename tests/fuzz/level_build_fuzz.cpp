// A level file as the game meets it: the text of a loaded asset read and
// checked as the level loader does, and one of its steps built onto the board
// of a headless game, then played for a moment (plates swing and fall) and
// torn down. The text is handed over in memory and the screens around the
// board are switched off: the file system and the UI would take most of the
// time and read nothing of the level.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/records/record_json.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "game/board/level.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_data.h"
#include "game/level/level_data_check.h"
#include "game/level/level_manager.h"
#include "game/ui/game_scene.h"
#include "tests/fuzz/fuzz_entry.h"
#include "tests/fuzz/process_rig.h"
#include "tests/support/test_app.h"

namespace nembrix::fuzz {
namespace {

// Frames for the build (half a second of waits with ropes) and a moment of
// play on the built board, at a game speed that runs a second of play in a
// quarter of the frames.
constexpr int kBuildAndPlayFrames = 12;
constexpr float kGameSpeed = 4;

class LevelBuildRig {
 public:
  LevelBuildRig() {
    testing::TestAppOptions options;
    options.settings = {"assets.root=" + assets_.path().string()};
    app_ = std::make_unique<testing::TestApp>(std::move(options));
    app_->ctx().scenes().Register("Game", game::BuildGameScene);
    app_->ctx().scenes().LoadScene("Game");
    app_->step();
    app_->ctx().time.timeScale = kGameSpeed;
    for (engine::Canvas* canvas : app_->ctx().FindObjectsOfType<engine::Canvas>()) canvas->gameObject().SetActive(false);
  }

  void Build(std::string_view text) {
    game::LevelGameModel level;
    if (!engine::ReadRecordJson(text, level) || game::CheckLevelData(level)) return;
    // Both steps are reached: the input's length picks one.
    const std::int32_t step = 1 + static_cast<std::int32_t>(text.size() % 2);
    game::CreateLevelManager& builder = *game::CreateLevelManager::instance;
    builder.Build(level, step, [](game::Level* built) {
      if (!built) return;
      game::LevelManager::instance->currentLevel = built;
      built->OnInit();
    });
    if (builder.CanActive()) app_->step(kBuildAndPlayFrames);
    builder.DespamAllItem();
    app_->step();
  }

  void RemoveFiles() {
    std::filesystem::remove_all(app_->dataDir());
    std::filesystem::remove_all(assets_.path());
  }

 private:
  testing::TempDir assets_;
  std::unique_ptr<testing::TestApp> app_;
};

}  // namespace

void FuzzOneInput(std::string_view input) { ProcessRig<LevelBuildRig>().Build(input); }

}  // namespace nembrix::fuzz
