// Every shipped level played from its recorded solution through the Game
// scene with taps: both steps won, step 2 built in place, the level advanced
// and saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/prefs/preference_store.h"
#include "engine/records/record_json.h"
#include "engine/render/camera.h"
#include "engine/render/renderer_2d.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui.h"
#include "game/board/game_play.h"
#include "game/board/iron.h"
#include "game/board/level.h"
#include "game/board/range_check_iron.h"
#include "game/core/data_manager.h"
#include "game/level/create_level_manager.h"
#include "game/level/level_data.h"
#include "game/level/level_manager.h"
#include "game/level/remote_pool_level_id.h"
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
// The generator's first-tap frame (scripts/make_levels.py): it comes this many frames after step 1 is ready,
// and every line keeps its recorded frame from there.
constexpr std::int64_t kFirstTapFrame = 330;
constexpr int kFirstTapDelay = 10;
// Frames allowed after the last tap for the last plates to fall.
constexpr int kSettleFrames = 600;

// Each step is pictured before its first tap and just before this one, mid-play, for people to look at.
constexpr int kPlayPictureTap = 3;

bool Ready() { return game::CreateLevelManager::StepReady(); }

std::filesystem::path PictureDir() {
  // The program lives in <build>/app/: the pictures go to <build>/levels/.
  return std::filesystem::path(NEMBRIX_BINARY).parent_path().parent_path() / "levels";
}

std::size_t PlatesOf(const game::StageLevelModel& step) { return step.ironModes.size(); }

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

game::LevelGameModel LoadAsset(int i) {
  game::LevelGameModel level;
  EXPECT_TRUE(engine::ReadRecordJson(ReadText(kSource / "assets" / "levels" / ("LevelData_" + std::to_string(i) + ".json")), level));
  return level;
}

// The shipped main path: the asset index of each level, in play order (empty when the pool cannot be read).
std::vector<int> MainPath() {
  game::RemotePoolLevelIdData pool;
  if (!engine::ReadRecordJson(ReadText(kSource / "assets" / "RemotePoolLevelIdData.json"), pool)) return {};
  std::vector<int> assets;
  for (const game::LevelIdModel& entry : pool.levelIdModels) assets.push_back(entry.levelStep1Id - 1);
  return assets;
}

// A step with a special element: those levels are pictured.
bool HasElements(const game::StageLevelModel& step) {
  for (const game::HoleModel& hole : step.holeModels)
    if (hole.hasIce || hole.hasLockNumbZidud || hole.hasKey || hole.hasLockKey || hole.hasLockDoor || hole.hasLockHoleOnOff)
      return true;
  return !step.holeLockMoveModels.empty() || !step.zidudChocolateItems.empty() || !step.itemRopeModels.empty() ||
         !step.zidudRopeModel.empty() || !step.ironOverlayModels.empty() || !step.stickyBombModels.empty() ||
         !step.itemBoomModels.empty();
}

// Counts the fall zone's claims of the step being played.
struct ClaimCounter {
  int claims = 0;
  void Listen() {
    game::RangeCheckIron::Instance()->OnIronDropClaim.Add([this](int n) { claims += n; });
  }
};

TEST(RecordedSolutions, TheMainPathListsEachLevelOnceWithOneAssetForBothSteps) {
  game::RemotePoolLevelIdData pool;
  ASSERT_TRUE(engine::ReadRecordJson(ReadText(kSource / "assets" / "RemotePoolLevelIdData.json"), pool));
  ASSERT_FALSE(pool.levelIdModels.empty());
  for (std::size_t i = 0; i < pool.levelIdModels.size(); ++i) {
    EXPECT_EQ(pool.levelIdModels[i].index, static_cast<int>(i)) << "the pool has no gaps";
    EXPECT_EQ(pool.levelIdModels[i].levelStep1Id, pool.levelIdModels[i].levelStep2Id);
  }
}

class LevelOfPath : public ::testing::TestWithParam<int> {};

// Plays level `i` of the main path (asset `assetIndex`, read as `asset`) from its recorded solution; the game
// reads its assets from `assetsRoot` when one is given.
void PlayToASavedWin(int i, int assetIndex, const game::LevelGameModel& asset, const std::filesystem::path& assetsRoot) {
  SCOPED_TRACE("level " + std::to_string(i) + ", asset " + std::to_string(assetIndex));
  engine::InputScript script;
  engine::InputScriptError error;
  ASSERT_TRUE(engine::LoadInputScript(kSource / "tests" / "fixtures" / "solutions" / ("level_" + std::to_string(assetIndex) + ".jsonl"),
                                      script, error))
      << error.message;
  ASSERT_FALSE(script.taps.empty());
  const bool pictured = HasElements(asset.step1) || HasElements(asset.step2);

  TestAppOptions options;
  options.startGame = true;
  options.offscreen = pictured;
  if (!assetsRoot.empty()) options.settings = {"assets.root=" + assetsRoot.string()};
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
  auto* events = app.ctx().GetSubsystem<engine::EventSystem>();
  auto* ui = app.ctx().GetSubsystem<engine::Ui>();
  std::int64_t frame = kFirstTapFrame - kFirstTapDelay;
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
  int stepTaps = 0;
  bool stepOfTaps2 = false;
  if (pictured) std::filesystem::create_directories(PictureDir());
  for (const engine::ScriptedTap& tap : script.taps) {
    for (; frame < tap.frame; ++frame) {
      app.step();
      watchSteps();
    }
    ASSERT_TRUE(Ready()) << "tap at frame " << tap.frame << " comes while no step is playable";
    if (inStep2 != stepOfTaps2) {
      stepOfTaps2 = inStep2;
      stepTaps = 0;
    }
    if (pictured && (stepTaps == 0 || stepTaps == kPlayPictureTap)) {
      const std::string name = "level_" + std::to_string(assetIndex) + "_step" + (inStep2 ? "2" : "1") +
                               (stepTaps == 0 ? "_start" : "_play") + ".png";
      std::string error;
      EXPECT_TRUE(app.ctx().GetSubsystem<engine::Renderer2D>()->SaveScreenshot(PictureDir() / name, &error)) << error;
    }
    ++stepTaps;
    if (!tap.click.empty()) {
      // A popup's button, tapped where the player sees it.
      const std::optional<engine::Vec2> at = ui->ScreenPointOf(tap.click);
      ASSERT_TRUE(at) << "no " << tap.click << " shown at frame " << tap.frame;
      input->InjectTap(*at);
    } else if (tap.world) {
      const engine::Camera& camera = *engine::Camera::main(app.ctx());
      const engine::Vec3 onScreen = camera.WorldToScreenPoint({tap.point.x, tap.point.y, 0});
      const engine::ScreenSize screen = camera.pixelSize();
      EXPECT_TRUE(onScreen.x >= 0 && onScreen.x <= static_cast<float>(screen.width) && onScreen.y >= 0 &&
                  onScreen.y <= static_cast<float>(screen.height))
          << "the tap at frame " << tap.frame << " is off the screen at (" << onScreen.x << ", " << onScreen.y << ")";
      ASSERT_TRUE(input->InjectTapWorld(tap.point));
      // The press is routed in the next frame: a board tap never lands on a HUD control.
      app.step();
      watchSteps();
      ++frame;
      const engine::GameObject* taken = events->pressedObject();
      EXPECT_EQ(taken, nullptr) << "the tap at frame " << tap.frame << " on (" << tap.point.x << ", " << tap.point.y
                                << ") lands on " << (taken ? taken->name() : "") << " (step " << (inStep2 ? 2 : 1) << ")";
    } else {
      input->InjectTap(tap.point);
    }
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

TEST_P(LevelOfPath, PlaysThroughBothStepsToASavedWin) {
  const std::vector<int> path = MainPath();
  const int i = GetParam();
  ASSERT_LT(i, static_cast<int>(path.size()));
  const int assetIndex = path[static_cast<std::size_t>(i)];
  PlayToASavedWin(i, assetIndex, LoadAsset(assetIndex), {});
}

// Step 1 with a locked hole whose key no plate reaches, placed where step 2 later has a screw the player
// taps: the lock must leave with step 1, or its collider takes that tap.
TEST(RecordedSolutions, ALockNeverOpenedInStepOneLeavesStepTwoPlayable) {
  constexpr int kLevel = 1;
  const std::vector<int> path = MainPath();
  ASSERT_LT(kLevel, static_cast<int>(path.size()));
  const int assetIndex = path[kLevel];
  game::LevelGameModel asset = LoadAsset(assetIndex);
  engine::InputScript script;
  engine::InputScriptError error;
  ASSERT_TRUE(engine::LoadInputScript(kSource / "tests" / "fixtures" / "solutions" / ("level_" + std::to_string(assetIndex) + ".jsonl"),
                                      script, error));
  const engine::ScriptedTap& stepTwoTap = script.taps.back();
  ASSERT_TRUE(stepTwoTap.world);

  game::HoleModel locked;
  locked.id = 1000;
  locked.hasLock = true;
  locked.transModel.position = {stepTwoTap.point.x, stepTwoTap.point.y, 0};
  asset.step1.holeModels.push_back(locked);  // last, so the records' hole positions stay
  game::KeyModel key;
  key.holeId = locked.id;
  key.transModel.position = {0, 20, 0};  // far above every plate: never touched
  asset.step1.keyModels.push_back(key);

  nembrix::testing::TempDir assets;
  std::filesystem::copy(kSource / "assets", assets.path(), std::filesystem::copy_options::recursive);
  std::ofstream(assets.path() / "levels" / ("LevelData_" + std::to_string(assetIndex) + ".json")) << engine::WriteRecordJson(asset);
  PlayToASavedWin(kLevel, assetIndex, asset, assets.path());
}

INSTANTIATE_TEST_SUITE_P(RecordedSolutions, LevelOfPath,
                         ::testing::Range(0, static_cast<int>(MainPath().size())),
                         [](const auto& info) { return "level_" + std::to_string(info.param); });

}  // namespace
