#include "app/game_app.h"

#include <system_error>

#include "engine/prefs/preference_store.h"
#include "engine/util/log.h"

namespace nembrix {

GameApp::GameApp(GameAppOptions options) : dataDir_(std::move(options.dataDir)) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec) engine::log::Warning("Cannot create the data directory {}: {}", dataDir_.string(), ec.message());

  engine::AppOptions appOptions;
  appOptions.context.seed = options.seed;
  appOptions.context.wallClock = std::move(options.wallClock);
  appOptions.context.frameClock = std::move(options.frameClock);
  if (!appOptions.context.frameClock && options.headless)
    appOptions.context.frameClock = std::make_unique<engine::SteppedFrameClock>();
  app_ = std::make_unique<engine::App>(std::move(appOptions));

  engine::Context& ctx = app_->context();
  ctx.AddSubsystem<engine::Settings>(std::move(options.settings));
  ctx.AddSubsystem<engine::PreferenceStore>(engine::PreferenceStoreDef{dataDir_ / "preferences.db"});
}

GameApp::~GameApp() {
  // What the game set since its last save is kept, as a phone would on quit.
  if (auto* prefs = context().GetSubsystem<engine::PreferenceStore>()) prefs->Save();
}

}  // namespace nembrix
