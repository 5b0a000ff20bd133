#include "app/game_app.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "app/app_identity.h"
#include "app/assets_location.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/audio/sdl_mixer_audio_backend.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_event_pump.h"
#include "engine/localization/localization.h"
#include "engine/physics/physics2d.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/settings/setting_keys.h"
#include "engine/time/date_time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui.h"
#include "engine/util/log.h"
#include "engine/web/web_requests.h"
#include "game/board/board_sprites.h"
#include "game/ui/game_content.h"
#include "game/ui/scenes.h"
#include "platform/ads/ad_placeholder_view.h"
#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "platform/attribution/attribution.h"
#include "platform/clipboard/clipboard.h"
#include "platform/haptics/haptics.h"
#include "platform/links/link_opener.h"
#include "platform/location/location_service.h"
#include "platform/realtime_db/realtime_database.h"
#include "platform/remote_config/remote_config.h"
#include "platform/review/review.h"
#include "platform/share/share_sheet.h"
#include "platform/sign_in/platform_sign_in.h"
#include "platform/store/store.h"

namespace nembrix {

namespace {

// Gives a backend for each named target or throws: a surface that cannot be made becomes a
// std::runtime_error carrying the engine's reason, which main prints before it exits.
std::unique_ptr<engine::RenderBackend> MakeRenderBackend(const GameAppOptions& options,
                                                         const std::filesystem::path& assetsRoot) {
  engine::SdlRenderBackendDef def;
  def.size = options.screen;
  def.fontDirectory = assetsRoot / "fonts";
  def.title = kAppTitle;
  std::string error;
  switch (options.render) {
    case RenderTarget::kNone:
      return std::make_unique<engine::NullRenderBackend>(options.screen);
    case RenderTarget::kOffscreen:
      if (auto backend = engine::CreateOffscreenRenderBackend(def, &error)) return backend;
      throw std::runtime_error("cannot create the offscreen surface: " + error);
    case RenderTarget::kWindow:
      if (auto backend = engine::CreateWindowRenderBackend(def, &error)) return backend;
      throw std::runtime_error("no display for a window (" + error + ")");
  }
  // Reached only by a value outside the enumeration, as each case above returns or throws.
  return nullptr;
}

// The sound device, or silence when the machine has none.
void AddAudio(engine::Context& ctx, bool enabled) {
  // Stays null when sound is switched off or the device fails. Audio is added in both cases, so
  // the rest of the game need not know which it was.
  std::unique_ptr<engine::AudioBackend> backend;
  std::string error;
  if (enabled) {
    backend = engine::CreateSdlMixerAudioBackend(&error);
    if (!backend) engine::log::Warning("No sound device ({}): running silent", error);
  }
  ctx.AddSubsystem<engine::Audio>(std::move(backend));
}

// A camera over an empty board, so that a run shows something before the
// game's screens exist; it stays through the game's scene loads.
void BuildPlaceholderScene(engine::Context& ctx, engine::ScreenSize screen) {
  engine::GameObject& cameraObject = ctx.CreateGameObject("Main Camera");
  ctx.DontDestroyOnLoad(cameraObject);
  cameraObject.SetTag(engine::kMainCameraTag);
  // With a half height of 6 the view runs from -5.75 to 6.25, which keeps the title at 5.4 inside
  // it.
  cameraObject.transform().SetPosition({0, 0.25f, -10});
  // orthographicSize is half the visible height; half the width is that times width over height.
  // At 360x640 the fit asks for 3 * 640 / 360 = 5.33, so 6 wins and the view is 6.75 units wide.
  // At 360x800 it asks for 6.67, which shows 6 units across.
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  // The board is about 6 units wide: fit that width, and never less than 6 units of half height.
  camera.orthographicSize = std::max(6.f, 3.f * static_cast<float>(screen.height) / static_cast<float>(screen.width));

  engine::GameObject& board = ctx.CreateGameObject("Backboard");
  ctx.DontDestroyOnLoad(board);
  board.transform().SetLocalScale({6.2f, 9.4f, 1});
  auto& boardSprite = board.AddComponent<engine::SpriteRenderer>(game::sprites::kBackboard);
  boardSprite.sortingOrder = -10;

  engine::GameObject& title = ctx.CreateGameObject("Title");
  ctx.DontDestroyOnLoad(title);
  title.transform().SetPosition({0, 5.4f, 0});
  auto& text = title.AddComponent<engine::TextRenderer>("Nembrix");
  text.fontSize = 0.7f;
  text.bold = true;
}

// A byte count from a setting's number: nothing below zero (or NaN), and no
// more than a double holds exactly, so the conversion stays defined.
std::size_t ByteCount(double value) {
  constexpr double kMost = 9007199254740992.0;  // 2^53
  // Negated on purpose: NaN fails every comparison, so a plain value <= 0 test would let it
  // through to the cast.
  if (!(value > 0)) return 0;
  // An infinite value ends at 2^53 here, and a fraction is cut off: 1024.7 gives 1024.
  return static_cast<std::size_t>(std::min(value, kMost));
}

// A run told where the wall clock starts reads that date from then on, moving with the frame clock.
void StartWallClockAsSet(engine::Context& ctx, const engine::Settings& settings) {
  const std::string start = settings.GetString(engine::setting::kClockStart);
  // An empty setting means no chosen start, and the context keeps the clock it has.
  if (start.empty()) return;
  const auto instant = engine::ParseIso8601Zoned(start);
  if (!instant) {
    engine::log::Warning("Settings: {} '{}' is not a date-time with a zone such as 2026-06-01T10:00:00Z; "
                         "the device's clock is used", engine::setting::kClockStart, start);
    return;
  }
  // The new clock follows the context's own frame clock, so with the stepped clock 60 frames move
  // the date on by one second, however fast they run.
  ctx.ReplaceWallClock(
      std::make_unique<engine::FrameFedWallClock>(ctx.frameClock(), instant->unixMillis, instant->utcOffsetSeconds));
}

}  // namespace

// The initializer moves the data directory out of options, so the body has to use dataDir_ from
// here on.
GameApp::GameApp(GameAppOptions options) : dataDir_(std::move(options.dataDir)) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  // A failure is only logged here and construction goes on. A caller that wants to refuse such a
  // directory must check it first, as main does.
  if (ec) engine::log::Warning("Cannot create the data directory {}: {}", dataDir_.string(), ec.message());

  engine::AppOptions appOptions;
  appOptions.context.seed = options.seed;
  // Noted before the move on the next line, after which options.wallClock is null whether or not
  // one was given.
  const bool wallClockGiven = options.wallClock != nullptr;
  appOptions.context.wallClock = std::move(options.wallClock);
  appOptions.context.frameClock = std::move(options.frameClock);
  // A frame clock given in the options wins even in a headless run. A run with a window and no
  // given clock passes null on, and the engine then supplies the real one.
  if (!appOptions.context.frameClock && options.headless)
    appOptions.context.frameClock = std::make_unique<engine::SteppedFrameClock>();
  app_ = std::make_unique<engine::App>(std::move(appOptions));

  engine::Context& ctx = app_->context();
  auto& settings = ctx.AddSubsystem<engine::Settings>(std::move(options.settings));
  // Done ahead of the other subsystems, so none of them is set up while the clock to be replaced
  // is still in place. A wall clock passed in the options outranks the setting.
  if (!wallClockGiven) StartWallClockAsSet(ctx, settings);
  // The setting outranks assetDir; with both empty, the lookup goes on to the environment variable
  // and the installed layout. It throws before the render backend or the sound device is opened.
  std::filesystem::path givenAssets = settings.GetString(engine::setting::kAssetsRoot);
  if (givenAssets.empty()) givenAssets = options.assetDir;
  const std::filesystem::path assetsRoot = FindAssetsRoot(ProgramAssetsLookup(std::move(givenAssets)));

  // Input sources come before Input, so what they feed is seen in the same frame.
  if (options.render == RenderTarget::kWindow) ctx.AddSubsystem<engine::SdlEventPump>([this] { app_->RequestQuit(); });
  // Without taps no player is added, and the GetSubsystem call further down finds none.
  if (!options.inputScript.taps.empty()) ctx.AddSubsystem<engine::ScriptedInput>(std::move(options.inputScript));
  ctx.AddSubsystem<engine::Input>();
  ctx.AddSubsystem<engine::Physics2D>();
  // The screen size and render target are still intact in options: only the data directory,
  // clocks, settings and input script have been moved out by now.
  ctx.AddSubsystem<engine::Renderer2D>(MakeRenderBackend(options, assetsRoot));
  auto& ui = ctx.AddSubsystem<engine::Ui>();
  ctx.AddSubsystem<engine::EventSystem>();
  // The player had to be added before Input, but its callbacks need the Ui, so they are attached
  // only now. They hold references to ui and ctx and must not be called once the app is gone.
  if (auto* script = ctx.GetSubsystem<engine::ScriptedInput>()) {
    script->locate = [&ui](std::string_view path) { return ui.ScreenPointOf(path); };
    script->ready = [&ctx](std::string_view path) { return engine::TakesPresses(ctx, path); };
  }
  AddAudio(ctx, options.audio);
  game::RegisterGameContent(ctx);
  if (options.placeholderScene) BuildPlaceholderScene(ctx, options.screen);

  auto& preferences =
      ctx.AddSubsystem<engine::PreferenceStore>(engine::PreferenceStoreDef{dataDir_ / "preferences.db"});
  // Kept by reference because RemoteConfig takes it as a constructor argument, so this has to be
  // added first.
  auto& web = ctx.AddSubsystem<engine::WebRequests>();
  ctx.AddSubsystem<engine::Assets>(engine::AssetsDef{assetsRoot});

  engine::DeviceDef device;
  device.platform = engine::Device::ParsePlatform(settings.GetString(engine::setting::kDevicePlatform));
  device.appVersion = NEMBRIX_VERSION;
  device.reachability = settings.GetBool(engine::setting::kNetworkReachable)
                            ? engine::NetworkReachability::ReachableViaLocalArea
                            : engine::NetworkReachability::NotReachable;
  // The captured pointer does not own the App; app_ does, so this callback must not run after app_
  // is destroyed.
  device.quit = [app = app_.get()] { app->RequestQuit(); };
  // Read before device is moved away on the next line; the sign-in definition below needs it.
  const bool ios = device.platform == engine::DevicePlatform::IOS;
  ctx.AddSubsystem<engine::Device>(std::move(device), preferences);
  ctx.AddSubsystem<engine::Localization>();

  ctx.AddSubsystem<platform::Analytics>(platform::AnalyticsDef{dataDir_ / "analytics.jsonl"});
  platform::AttributionDef attribution;
  attribution.logFile = dataDir_ / "attribution.jsonl";
  ctx.AddSubsystem<platform::Attribution>(std::move(attribution));
  platform::RemoteConfigDef remoteConfig;
  remoteConfig.url = settings.GetString(engine::setting::kRemoteConfigUrl);
  // With 0.0 as the first argument, std::max turns NaN into 0 as well as negative numbers, because
  // 0.0 < NaN is false. Swapping the arguments would let NaN through.
  remoteConfig.timeoutSeconds = std::max(0.0, settings.GetDouble(engine::setting::kRemoteConfigTimeout));
  remoteConfig.maxReplyBytes = ByteCount(settings.GetDouble(engine::setting::kRemoteConfigMaxReplyBytes));
  ctx.AddSubsystem<platform::RemoteConfig>(std::move(remoteConfig), web);
  platform::AdsDef ads;
  ads.fill = settings.GetDouble(engine::setting::kAdsFill);
  ads.latencySeconds = settings.GetDouble(engine::setting::kAdsLatency);
  ads.displayFailure = settings.GetDouble(engine::setting::kAdsDisplayFailure);
  ads.bannerHeight = static_cast<float>(std::max(0.0, settings.GetDouble(engine::setting::kAdsBannerHeight)));
  ctx.AddSubsystem<platform::Ads>(ads);
  platform::AdPlaceholderView::Create(ctx);
  ctx.AddSubsystem<platform::Store>(platform::StoreDef{dataDir_ / "store_ledger.json"});
  ctx.AddSubsystem<platform::Review>();
  ctx.AddSubsystem<platform::ShareSheet>();
  ctx.AddSubsystem<platform::LinkOpener>();
  ctx.AddSubsystem<platform::LocationService>();
  ctx.AddSubsystem<platform::Clipboard>();
  ctx.AddSubsystem<platform::Haptics>();
  platform::PlatformSignInDef signIn;
  signIn.ios = ios;
  ctx.AddSubsystem<platform::PlatformSignIn>(std::move(signIn));
  ctx.AddSubsystem<platform::RealtimeDatabase>();

  // The first scene is requested by name, so the names have to be registered before the load
  // below.
  game::RegisterScenes(ctx);
  if (options.startGame) ctx.scenes().LoadScene(game::SceneName(game::Scene::Loading));
}

// The body runs while app_ is still whole, since members are destroyed only after it, so both
// subsystems can still be reached. If the constructor threw, this does not run and nothing is
// saved here.
GameApp::~GameApp() {
  // Nothing plays from here on: the sound device closes beside the rest of the shutdown.
  if (auto* audio = context().GetSubsystem<engine::Audio>()) audio->backend().BeginClose();
  // What the game set since its last save is kept, as a phone would on quit.
  if (auto* prefs = context().GetSubsystem<engine::PreferenceStore>()) prefs->Save();
}

}  // namespace nembrix
