#pragma once
// Builds the game: the engine app with its clocks, backends and the game's
// scenes. The nembrix program and the test harness both start the game here.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/app/app.h"
#include "engine/settings/settings.h"

namespace nembrix {

struct GameAppOptions {
  /// No window: the frame clock is stepped by a fixed 1/60 s each frame.
  bool headless = false;
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  /// Overrides for tests; the real clocks when null.
  std::unique_ptr<engine::FrameClock> frameClock;
  std::unique_ptr<engine::WallClock> wallClock;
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
