#pragma once
// Builds the game: the engine app with its clocks, backends and the game's
// scenes. The nembrix program and the test harness both start the game here.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/app/app.h"
#include "engine/input/input_script.h"
#include "engine/render/render_backend.h"
#include "engine/settings/settings.h"

namespace nembrix {

/// Where frames go.
enum class RenderTarget {
  kNone,       ///< nowhere (null backend): tests and headless runs without screenshots
  kOffscreen,  ///< a software surface with no display (screenshots)
  kWindow,     ///< an SDL window; construction throws std::runtime_error without a display
};

struct GameAppOptions {
  /// No window: the frame clock is stepped by a fixed 1/60 s each frame.
  bool headless = false;
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  /// Overrides for tests; the real clocks (or the "clock.start" setting's) when null.
  std::unique_ptr<engine::FrameClock> frameClock;
  std::unique_ptr<engine::WallClock> wallClock;
  RenderTarget render = RenderTarget::kNone;
  /// The screen in pixels: a portrait phone.
  engine::ScreenSize screen{360, 640};
  /// The shipped assets (app/assets_location.h); the "assets.root" setting wins over it.
  /// Construction throws MissingAssetsError when no assets directory is found.
  std::filesystem::path assetDir;
  /// Sound on SDL2_mixer (silent, logged once, without a device); the null backend when false.
  bool audio = false;
  /// Taps played into Input at their frames.
  engine::InputScript inputScript;
  /// Builds a stand-in scene (camera and backboard) until the game's scenes exist.
  bool placeholderScene = false;
  /// Starts the game: loads its first scene (Loading) at the end of the first frame.
  bool startGame = false;

  /// Where the settings come from (file, environment, --set overrides).
  engine::SettingsSource settings;
};

class GameApp {
 public:
  explicit GameApp(GameAppOptions options);
  ~GameApp();

  engine::App& app() { return *app_; }
  engine::Context& context() { return app_->context(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::App> app_;
};

}  // namespace nembrix
