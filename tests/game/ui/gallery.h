#pragma once
// The screen gallery: every screen and popup is built in a representative
// state and drawn offscreen to build/<preset>/gallery/<name>.png. A feature
// adds its pictures from its own file with a table of `GalleryEntry` and
// `INSTANTIATE_TEST_SUITE_P(<Feature>, Gallery, ::testing::ValuesIn(table), GalleryName)`.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/context.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/popups/scene_popups.h"
#include "game/ui/scenes.h"
#include "platform/ads/ads.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_app.h"

namespace game {

using nembrix::testing::TestApp;

// One picture's run: the data directory its launches share and the running game.
struct GalleryRun {
  nembrix::testing::TempDir dir;
  std::unique_ptr<TestApp> app;
  /// The phone its launches draw on.
  engine::ScreenSize screen{360, 640};
  /// The ad front's marketing switch (see TestAppOptions); unset keeps the build's own.
  std::optional<bool> adFrontMarketing;
};

// A launch drawing offscreen on the run's data directory (the previous launch quits first).
inline TestApp& Open(GalleryRun& run, bool startGame) {
  run.app.reset();
  nembrix::testing::TestAppOptions options;
  options.offscreen = true;
  options.startGame = startGame;
  options.dataDir = run.dir.path();
  options.screen = run.screen;
  options.adFrontMarketing = run.adFrontMarketing;
  run.app = std::make_unique<TestApp>(std::move(options));
  return *run.app;
}

inline std::string ActiveScene(TestApp& app) {
  engine::SceneManager& scenes = app.ctx().scenes();
  return std::string(scenes.NameOf(scenes.activeScene()));
}

// A second launch on the run's data, settled on Home with the launch's ad closed
// (the first launch goes straight to the board); `arrange` changes the record the second launch loads.
inline TestApp& OpenOnHome(GalleryRun& run, const std::function<void(SaveData&)>& arrange = {}) {
  TestApp& first = Open(run, true);
  EXPECT_TRUE(nembrix::testing::StepUntil(first, [&first] { return ActiveScene(first) == SceneName(Scene::Game); }));
  if (arrange) arrange(*DataManager::LiveData());
  TestApp& app = Open(run, true);
  EXPECT_TRUE(nembrix::testing::StepUntil(app, [&app] { return ActiveScene(app) == SceneName(Scene::Home); }));
  if (auto* ads = app.ctx().GetSubsystem<platform::Ads>(); ads && ads->showing()) ads->Close();
  app.advance(2);
  return app;
}

// A full-screen canvas over a plain backdrop, with the game's terms in place.
inline engine::Transform& SheetCanvas(engine::Context& ctx) {
  AddScenePopups(ctx, Scene::Loading);
  engine::RectTransform& root = engine::CreateUiElement(ctx, "Sheet", nullptr);
  root.gameObject().AddComponent<engine::Canvas>();
  game::kit::AddStretched(ctx, "Backdrop", root.transform()).gameObject().AddComponent<engine::UiImage>().color =
      engine::Color::FromRgb(0x6F9FCF);
  return root.transform();
}

struct GalleryEntry {
  const char* name;
  std::function<void(GalleryRun&)> build;
};

inline void PrintTo(const GalleryEntry& entry, std::ostream* out) { *out << entry.name; }

inline std::string GalleryName(const ::testing::TestParamInfo<GalleryEntry>& info) { return info.param.name; }

// Draws the entry's picture on a 360 x 640 phone and on a 9:19.5 one (360 x 780); fails on what
// layout_check.h finds: a text out of its box or at a close button, buttons overlapping or off screen,
// a plate out of the board's band.
class Gallery : public ::testing::TestWithParam<GalleryEntry> {};

}  // namespace game
