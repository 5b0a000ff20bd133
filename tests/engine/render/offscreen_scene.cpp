/*
 * Builds a complete app that draws into memory, and gives pixel tests the means to fill it and
 * read it back. The constructor sets up the app, its offscreen backend, the renderer and a tagged
 * camera. A test then adds sprites, calls Frame() to draw and copy the pixels, looks up a point
 * with PixelAtWorld and compares it with SameColor. Changes made after Frame() need another call
 * to be seen.
 */
#include "tests/engine/render/offscreen_scene.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/sdl_render_backend.h"

namespace nembrix::testing {

OffscreenScene::OffscreenScene() {
  engine::AppOptions options;
  // The clock has to be in the options before they are moved into the App.
  options.context.frameClock = std::make_unique<engine::SteppedFrameClock>();
  app_ = std::make_unique<engine::App>(std::move(options));
  engine::SdlRenderBackendDef def;
  def.size = {100, 100};
  def.fontDirectory = std::string(NEMBRIX_SOURCE_DIR) + "/assets/fonts";
  std::string error;
  auto backend = engine::CreateOffscreenRenderBackend(def, &error);
  if (!backend) {
    ADD_FAILURE() << "no offscreen backend: " << error;
    // A constructor cannot return a failure, and the accessors dereference the renderer and camera
    // pointers, so the run stops here once the reason is reported.
    std::abort();
  }
  renderer_ = &ctx().AddSubsystem<engine::Renderer2D>(std::move(backend));
  engine::GameObject& go = ctx().CreateGameObject("Camera");
  go.SetTag(engine::kMainCameraTag);
  go.transform().SetPosition({0, 0, -10});
  camera_ = &go.AddComponent<engine::Camera>();
  // The size is half the view's height: 2 x 5 units over 100 pixels makes 10 pixels a unit. The
  // pixel positions in the tests depend on this.
  camera_->orthographicSize = 5;
  camera_->backgroundColor = kBackground;
}

engine::SpriteRenderer& OffscreenScene::AddSprite(const char* sprite, engine::Vec2 position, engine::Color color,
                                                  int order, engine::Transform* parent) {
  engine::GameObject& go = ctx().CreateGameObject(sprite, parent);
  // Set after parenting and as a world position, so a parent's own placement does not shift the
  // sprite.
  go.transform().SetPosition(position);
  auto& r = go.AddComponent<engine::SpriteRenderer>(sprite);
  r.color = color;
  r.sortingOrder = order;
  return r;
}

engine::Image OffscreenScene::Frame() {
  app_->Frame();
  auto image = renderer_->backend().ReadPixels();
  EXPECT_TRUE(image.has_value());
  return image ? std::move(*image) : engine::Image{};
}

engine::Rgba8 OffscreenScene::PixelAtWorld(const engine::Image& image, engine::Vec2 world) {
  const engine::Vec3 p = camera_->WorldToScreenPoint(world);
  // Rounds down rather than toward zero: a point at -0.5, just off the screen, becomes -1 and not
  // pixel 0.
  return image.At(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

::testing::AssertionResult SameColor(engine::Rgba8 actual, engine::Color expected, int tolerance) {
  auto near = [&](std::uint8_t a, float e) {
    // The expected channel is scaled to 0..255 and rounded first: 0.5 becomes 128, and a tolerance
    // of 2 accepts 126 to 130. Alpha is not compared.
    return std::abs(static_cast<int>(a) - static_cast<int>(std::lround(e * 255))) <= tolerance;
  };
  if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b))
    return ::testing::AssertionSuccess();
  // Without the casts the 8-bit channels would print as characters.
  return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                       << ") is not (" << std::lround(expected.r * 255) << ", "
                                       << std::lround(expected.g * 255) << ", " << std::lround(expected.b * 255) << ")";
}

}  // namespace nembrix::testing
