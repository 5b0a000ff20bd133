// A frame read back and made into a sprite draws that frame again, pixel for
// pixel; crops keep the part asked for.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/render/image_sprite.h"
#include "engine/render/procedural_sprites.h"
#include "tests/engine/render/offscreen_scene.h"

namespace nembrix::testing {
namespace {

using engine::Color;

class ImageSprites : public OffscreenScene {};

// The captured frame becomes a sprite that fills the camera's view exactly, so drawing it alone
// must give back the same pixels, with no tolerance.
TEST_F(ImageSprites, AFrameMadeIntoASpriteDrawsTheSameFrame) {
  engine::SpriteRenderer& red = AddSprite(engine::sprites::kCircle, {-2, 1}, Color{1, 0, 0});
  // Half transparency puts blended colours into the frame, not just the ones passed in.
  engine::SpriteRenderer& blue = AddSprite(engine::sprites::kSquare, {1.5f, -2}, Color{0, 0, 1, 0.5f});
  const engine::Image first = Frame();

  // The scene shows 10 pixels a unit, so at 10 pixels a unit the 100 x 100 image covers 10 x 10
  // units, and the centred pivot lines it up with the camera at the origin. Another scale would
  // resample the pixels. The sprite gets its own copy, which leaves `first` free for the
  // comparison.
  renderer().sprites().Register("captured", engine::ImageSprite(std::make_shared<engine::Image>(first), {0.5f, 0.5f}, 10));
  // With the originals hidden, the second frame can only come from the captured sprite.
  red.gameObject().SetActive(false);
  blue.gameObject().SetActive(false);
  AddSprite("captured", {0, 0}, Color::White());
  const engine::Image again = Frame();

  ASSERT_EQ(again.width(), first.width());
  int differing = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) differing += again.At(x, y) == first.At(x, y) ? 0 : 1;
  EXPECT_EQ(differing, 0);
  // Flat areas merge: far fewer rectangles than pixels.
  EXPECT_LT(renderer().sprites().Find("captured")->mesh.indices.size() / 6, 1000u);
}

TEST_F(ImageSprites, ACaptureReadsTheFrameAsDrawnOnce) {
  AddSprite(engine::sprites::kSquare, {0, 0}, Color{0, 1, 0});
  EXPECT_FALSE(renderer().TakeCapturedFrame()) << "nothing asked for";
  // The request has to come before the frame it is meant to capture.
  renderer().RequestFrameCapture();
  const engine::Image drawn = Frame();
  std::optional<engine::Image> captured = renderer().TakeCapturedFrame();
  ASSERT_TRUE(captured);
  EXPECT_EQ(captured->pixels(), drawn.pixels());
  EXPECT_FALSE(renderer().TakeCapturedFrame()) << "taken once";
}

TEST(ImageCrops, KeepTheRegionClippedToTheImage) {
  // Red holds a pixel's x and green its y, so a cropped pixel tells where it came from.
  engine::Image image(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) image.Set(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
  // The region is x, y, width, height. Row 0 of the crop is row 1 of the source, so At(3, 0) holds
  // {3, 1}.
  const engine::Image bottom = engine::CropImage(image, {0, 1, 4, 2});
  ASSERT_EQ(bottom.width(), 4);
  ASSERT_EQ(bottom.height(), 2);
  EXPECT_EQ(bottom.At(3, 0), (engine::Rgba8{3, 1, 0, 255}));
  // From (2, 2) only 4 - 2 = 2 columns and 3 - 2 = 1 row are left. A region starting at x 5, past
  // the width of 4, gives an empty image.
  const engine::Image past = engine::CropImage(image, {2, 2, 10, 10});
  EXPECT_EQ(past.width(), 2);
  EXPECT_EQ(past.height(), 1);
  EXPECT_TRUE(engine::CropImage(image, {5, 0, 2, 2}).empty());
}

TEST(ImageSpriteMesh, LeavesTransparentPixelsOutAndPutsThePivotAtTheOrigin) {
  auto image = std::make_shared<engine::Image>(2, 2);
  // Image rows count downward, so y 1 is the bottom row. With the pivot in the bottom-left corner
  // and one pixel a unit, this pixel covers (0, 0) to (1, 1) in the world.
  image->Set(0, 1, {255, 0, 0, 255});  // bottom-left only
  engine::SpriteRegistry registry;
  registry.Register("one", engine::ImageSprite(image, {0, 0}, 1));
  const engine::Sprite* sprite = registry.Find("one");
  ASSERT_NE(sprite, nullptr);
  // A rectangle is two triangles, hence 6 indices. The bounds below fit the one opaque pixel, not
  // the whole 2 x 2 image.
  EXPECT_EQ(sprite->mesh.indices.size(), 6u) << "one rectangle";
  EXPECT_EQ(sprite->bounds.min, (engine::Vec2{0, 0}));
  EXPECT_EQ(sprite->bounds.max, (engine::Vec2{1, 1}));
}

}  // namespace
}  // namespace nembrix::testing
