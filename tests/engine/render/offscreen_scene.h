#pragma once
// A small offscreen scene for pixel tests: a 100 x 100 software surface and
// a camera at the origin showing 10 x 10 world units (10 pixels a unit).

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/app.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sprite_renderer.h"

namespace nembrix::testing {

inline constexpr engine::Color kBackground = engine::Color::FromRgb(0x102030);

class OffscreenScene : public ::testing::Test {
 protected:
  OffscreenScene();

  engine::Context& ctx() { return app_->context(); }
  engine::Renderer2D& renderer() { return *renderer_; }
  engine::Camera& camera() { return *camera_; }

  /// A sprite renderer on a new object at a world position.
  engine::SpriteRenderer& AddSprite(const char* sprite, engine::Vec2 position, engine::Color color,
                                    int order = 0, engine::Transform* parent = nullptr);
  /// Runs one frame and reads its pixels back.
  engine::Image Frame();
  /// The pixel under a world point in `image`.
  engine::Rgba8 PixelAtWorld(const engine::Image& image, engine::Vec2 world);

 private:
  std::unique_ptr<engine::App> app_;
  engine::Renderer2D* renderer_ = nullptr;
  engine::Camera* camera_ = nullptr;
};

/// Colours match within `tolerance` (of 255) on every colour channel.
::testing::AssertionResult SameColor(engine::Rgba8 actual, engine::Color expected, int tolerance = 2);

}  // namespace nembrix::testing
