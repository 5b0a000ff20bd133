#include "app/game_app.h"

#include <system_error>

#include "engine/assets/assets.h"
#include "engine/device/device.h"
#include "engine/localization/localization.h"
#include "engine/prefs/preference_store.h"
#include "engine/settings/setting_keys.h"
#include "engine/web/web_requests.h"
#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "platform/attribution/attribution.h"
#include "platform/haptics/haptics.h"
#include "platform/realtime_db/realtime_database.h"
#include "platform/remote_config/remote_config.h"
#include "platform/review/review.h"
#include "platform/share/share_sheet.h"
#include "platform/sign_in/platform_sign_in.h"
#include "platform/store/store.h"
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
  auto& settings = ctx.AddSubsystem<engine::Settings>(std::move(options.settings));
  auto& preferences =
      ctx.AddSubsystem<engine::PreferenceStore>(engine::PreferenceStoreDef{dataDir_ / "preferences.db"});
  auto& web = ctx.AddSubsystem<engine::WebRequests>();
  const std::string assetsRoot = settings.GetString(engine::setting::kAssetsRoot);
  ctx.AddSubsystem<engine::Assets>(
      engine::AssetsDef{assetsRoot.empty() ? engine::Assets::DefaultRoot() : std::filesystem::path(assetsRoot)});

  engine::DeviceDef device;
  device.platform = engine::Device::ParsePlatform(settings.GetString(engine::setting::kDevicePlatform));
  device.appVersion = NEMBRIX_VERSION;
  device.reachability = settings.GetBool(engine::setting::kNetworkReachable)
                            ? engine::NetworkReachability::ReachableViaLocalArea
                            : engine::NetworkReachability::NotReachable;
  device.quit = [app = app_.get()] { app->RequestQuit(); };
  const bool ios = device.platform == engine::DevicePlatform::IOS;
  ctx.AddSubsystem<engine::Device>(std::move(device), preferences);
  ctx.AddSubsystem<engine::Localization>();

  ctx.AddSubsystem<platform::Analytics>(platform::AnalyticsDef{dataDir_ / "analytics.jsonl"});
  platform::AttributionDef attribution;
  attribution.logFile = dataDir_ / "attribution.jsonl";
  ctx.AddSubsystem<platform::Attribution>(std::move(attribution));
  ctx.AddSubsystem<platform::RemoteConfig>(
      platform::RemoteConfigDef{settings.GetString(engine::setting::kRemoteConfigUrl)}, web);
  platform::AdsDef ads;
  ads.fill = settings.GetDouble(engine::setting::kAdsFill);
  ads.latencySeconds = settings.GetDouble(engine::setting::kAdsLatency);
  ads.displayFailure = settings.GetDouble(engine::setting::kAdsDisplayFailure);
  ctx.AddSubsystem<platform::Ads>(ads);
  ctx.AddSubsystem<platform::Store>();
  ctx.AddSubsystem<platform::Review>();
  ctx.AddSubsystem<platform::ShareSheet>();
  ctx.AddSubsystem<platform::Haptics>();
  platform::PlatformSignInDef signIn;
  signIn.ios = ios;
  ctx.AddSubsystem<platform::PlatformSignIn>(std::move(signIn));
  ctx.AddSubsystem<platform::RealtimeDatabase>();
}

GameApp::~GameApp() {
  // What the game set since its last save is kept, as a phone would on quit.
  if (auto* prefs = context().GetSubsystem<engine::PreferenceStore>()) prefs->Save();
}

}  // namespace nembrix
