/*
 * Builds the engine app that UI tests run in and gives them canvases, elements, taps and frames.
 * The constructor adds scripted input, when there is a script, then input, renderer, UI and event
 * system, and keeps plain pointers to them for the accessors. Tests build their elements, inject
 * input and then run frames, since injected input waits for a frame.
 */
#include "tests/engine/ui/ui_scene.h"

#include <cstdlib>

#include "engine/core/context.h"
#include "engine/input/scripted_input.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/sdl_render_backend.h"

namespace nembrix::testing {

UiScene::UiScene(bool offscreen, engine::ScreenSize screen, engine::InputScript script) {
  engine::AppOptions options;
  options.context.frameClock = std::make_unique<engine::SteppedFrameClock>();
  app_ = std::make_unique<engine::App>(std::move(options));
  engine::ScriptedInput* scripted =
      script.taps.empty() ? nullptr : &ctx().AddSubsystem<engine::ScriptedInput>(std::move(script));
  input_ = &ctx().AddSubsystem<engine::Input>();
  std::unique_ptr<engine::RenderBackend> backend;
  if (offscreen) {
    engine::SdlRenderBackendDef def;
    def.size = screen;
    def.fontDirectory = std::string(NEMBRIX_SOURCE_DIR) + "/assets/fonts";
    std::string error;
    backend = engine::CreateOffscreenRenderBackend(def, &error);
    if (!backend) {
      ADD_FAILURE() << "no offscreen backend: " << error;
      // A constructor cannot return a failure, and going on would hand the renderer a null
      // backend.
      std::abort();
    }
  } else {
    backend = std::make_unique<engine::NullRenderBackend>(screen);
  }
  renderer_ = &ctx().AddSubsystem<engine::Renderer2D>(std::move(backend));
  ui_ = &ctx().AddSubsystem<engine::Ui>();
  events_ = &ctx().AddSubsystem<engine::EventSystem>();
  // Looks the UI up through this when a path is asked for, not when the lambda is set.
  if (scripted) scripted->locate = [this](std::string_view path) { return ui().ScreenPointOf(path); };
}

engine::Canvas& UiScene::AddCanvas(const std::string& name, int order) {
  engine::Canvas* canvas = nullptr;
  {
    engine::LoadingScope scope(ctx());  // as a scene builder sets it: before Awake
    engine::RectTransform& rt = engine::CreateUiElement(ctx(), name, nullptr);
    canvas = &rt.gameObject().AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(order);
  }
  // Runs after the scope has closed, so the canvas is laid out with its sorting order already set.
  ui().ForceUpdateCanvases();
  return *canvas;
}

engine::RectTransform& UiScene::AddElement(const std::string& name, engine::Transform& parent, engine::Vec2 size,
                                           engine::Vec2 center) {
  engine::RectTransform& rt = engine::CreateUiElement(ctx(), name, &parent);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(center);
  return rt;
}

void UiScene::Step(int frames) {
  for (int i = 0; i < frames; ++i) app_->Frame();
}

void UiScene::Tap(engine::Vec2 screen) { input().InjectTap(screen); }

engine::Image UiScene::Frame() {
  app_->Frame();
  auto image = renderer().backend().ReadPixels();
  // A fatal assertion cannot be used in a function that returns a value, so a failed read yields
  // an empty image.
  EXPECT_TRUE(image.has_value());
  return image ? std::move(*image) : engine::Image{};
}

}  // namespace nembrix::testing
