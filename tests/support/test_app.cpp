/*
 * Runs the game headless on clocks the test moves by hand. The constructor turns the options into
 * the game's own, and each step waits for web replies if asked, moves the wall clock, then runs
 * one frame. Advancing by seconds is rounded to whole steps.
 */
#include "tests/support/test_app.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/context.h"
#include "engine/scene/scene_manager.h"
#include "engine/web/web_requests.h"
#include "game/store/ads_manager.h"
#include "game/ui/loading_scene.h"
#include "game/ui/scenes.h"

namespace nembrix::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "nembrix-test-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so the pattern must be a mutable string.
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TestApp::TestApp(TestAppOptions options) {
  auto wall = std::make_unique<engine::ManualWallClock>(options.wallClockMillis, options.utcOffsetSeconds);
  // Taken before the clock moves into the game, which owns it from then on.
  wallClock_ = wall.get();
  GameAppOptions game;
  game.headless = true;
  game.dataDir = options.dataDir.empty() ? dataDir_.path() : options.dataDir;
  game.assetDir = NEMBRIX_TEST_ASSETS_DIR;
  game.seed = options.seed;
  game.startGame = options.startGame;
  game.screen = options.screen;
  if (options.offscreen) game.render = RenderTarget::kOffscreen;
  game.settings.overrides = std::move(options.settings);
  game.frameClock = std::make_unique<engine::SteppedFrameClock>();
  game.wallClock = std::move(wall);
  game_ = std::make_unique<GameApp>(std::move(game));
  adFrontMarketing_ = options.adFrontMarketing;
  replyHold_ = options.replyHold;
  if (adFrontMarketing_)
    ctx().scenes().Register(game::SceneName(game::Scene::Loading), [this](engine::Context& ctx) {
      game::BuildLoadingScene(ctx);
      SetAdFrontSwitch();
    });
}

void TestApp::SetAdFrontSwitch() {
  // Before the front starts the ad SDK: the loads and shows read the switch from then on. The front
  // just built has not woken yet, so it is found among the scene's objects, not by its instance.
  if (!adFrontMarketing_) return;
  for (game::AdsManager* ads : ctx().FindObjectsOfType<game::AdsManager>(true)) ads->isMkt = *adFrontMarketing_;
}

// Members are destroyed in reverse order: the game goes before its temporary directory.
TestApp::~TestApp() = default;

void TestApp::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (replyHold_.count() > 0) ctx().GetSubsystem<engine::WebRequests>()->AwaitReplies(replyHold_);
    wallClock_->Advance(kFrameSeconds);
    app().Frame();
  }
}

void TestApp::advance(double seconds) {
  // A part frame counts as a whole one: 0.51 s is 30.6 frames, so 31 run. The 1e-9 keeps rounding
  // error just above a whole number from adding a frame.
  step(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-9)));
}

}  // namespace nembrix::testing
