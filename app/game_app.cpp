#include "app/game_app.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "engine/audio/audio.h"
#include "engine/audio/cue_synth.h"
#include "engine/audio/sdl_mixer_audio_backend.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_event_pump.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/procedural_sprites.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/util/log.h"

namespace nembrix {

namespace {

std::unique_ptr<engine::RenderBackend> MakeRenderBackend(const GameAppOptions& options) {
  engine::SdlRenderBackendDef def;
  def.size = options.screen;
  def.fontDirectory = options.assetDir / "fonts";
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
  return nullptr;
}

// The sound device, or silence when the machine has none.
void AddAudio(engine::Context& ctx, bool enabled) {
  std::unique_ptr<engine::AudioBackend> backend;
  std::string error;
  if (enabled) {
    backend = engine::CreateSdlMixerAudioBackend(&error);
    if (!backend) engine::log::Warning("No sound device ({}): running silent", error);
  }
  const bool real = backend != nullptr;
  auto& audio = ctx.AddSubsystem<engine::Audio>(std::move(backend));
  if (real)
    for (const auto& [name, clip] : engine::SynthesizeGameSounds()) audio.RegisterClip(name, clip);
}

// A camera over an empty board, so that a run shows something before the
// game's scenes exist.
void BuildPlaceholderScene(engine::Context& ctx, engine::ScreenSize screen) {
  engine::GameObject& cameraObject = ctx.CreateGameObject("Main Camera");
  cameraObject.SetTag(engine::kMainCameraTag);
  cameraObject.transform().SetPosition({0, 0.25f, -10});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  // The board is about 6 units wide: fit that width, and never less than 6 units of half height.
  camera.orthographicSize = std::max(6.f, 3.f * static_cast<float>(screen.height) / static_cast<float>(screen.width));

  engine::GameObject& board = ctx.CreateGameObject("Backboard");
  board.transform().SetLocalScale({6.2f, 9.4f, 1});
  auto& boardSprite = board.AddComponent<engine::SpriteRenderer>(engine::sprites::kBackboard);
  boardSprite.sortingOrder = -10;

  engine::GameObject& title = ctx.CreateGameObject("Title");
  title.transform().SetPosition({0, 5.4f, 0});
  auto& text = title.AddComponent<engine::TextRenderer>("Nembrix");
  text.fontSize = 0.7f;
  text.bold = true;
}

}  // namespace

std::filesystem::path GameAppOptions::DefaultAssetDirectory() {
  if (const char* dir = std::getenv("NEMBRIX_ASSET_DIR"); dir && *dir) return dir;
  return NEMBRIX_ASSET_DIR;
}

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
  // Input sources come before Input, so what they feed is seen in the same frame.
  if (options.render == RenderTarget::kWindow) ctx.AddSubsystem<engine::SdlEventPump>([this] { app_->RequestQuit(); });
  if (!options.inputScript.taps.empty()) ctx.AddSubsystem<engine::ScriptedInput>(std::move(options.inputScript));
  ctx.AddSubsystem<engine::Input>();
  ctx.AddSubsystem<engine::Physics2D>();
  ctx.AddSubsystem<engine::Renderer2D>(MakeRenderBackend(options));
  AddAudio(ctx, options.audio);
  if (options.placeholderScene) BuildPlaceholderScene(ctx, options.screen);
}

GameApp::~GameApp() = default;

}  // namespace nembrix
