// Pixels of small scenes drawn on the offscreen software surface.

#include <gtest/gtest.h>

#include "engine/render/dissolve_effect.h"
#include "engine/render/frozen_effect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/procedural_sprites.h"
#include "engine/render/sorting_group.h"
#include "tests/engine/render/offscreen_scene.h"
#include "tests/support/test_app.h"

namespace nembrix::testing {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};
constexpr Color kGreen{0, 1, 0};

// Two squares at the same spot; `expected` is the colour left on top once both are drawn.
struct OverlapCase {
  const char* name;
  const char* firstLayer;  // the red square, created first
  int firstOrder;
  const char* secondLayer;  // the blue square, created second
  int secondOrder;
  Color expected;
};

// The TEST_F tests below use this fixture just for its scene. They must not call GetParam(), which
// GoogleTest allows only in TEST_P.
class SortingPixels : public OffscreenScene, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(SortingPixels, TheSquareThatSortsLastIsSeen) {
  const OverlapCase& c = GetParam();
  // Layers are listed from back to front and have to be set before the frame is drawn, since that
  // is when they decide the order.
  renderer().sortingLayers().Set({"Back", "Default", "Front"});
  AddSprite(engine::sprites::kSquare, {0, 0}, kRed, c.firstOrder).sortingLayerName = c.firstLayer;
  AddSprite(engine::sprites::kSquare, {0, 0}, kBlue, c.secondOrder).sortingLayerName = c.secondLayer;
  const engine::Image image = Frame();
  // A point 0.1 off the centre lies inside both squares, so only the sorting decides which colour
  // is seen.
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {0.1f, 0.1f}), c.expected));
}

// Red is created first and so loses a full tie, as in the first case. In the other cases it has to
// win by order or by layer: with LayerBeatsOrder, Front at -100 still covers Default at 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortingPixels,
    ::testing::Values(OverlapCase{"SameOrderLaterSiblingOnTop", "Default", 0, "Default", 0, kBlue},
                      OverlapCase{"HigherOrderWins", "Default", 5, "Default", 4, kRed},
                      OverlapCase{"NegativeOrderBelow", "Default", -1, "Default", -2, kRed},
                      OverlapCase{"LayerBeatsOrder", "Front", -100, "Default", 100, kRed},
                      OverlapCase{"LowerLayerBelowDefault", "Default", 0, "Back", 50, kRed},
                      OverlapCase{"UnknownLayerSortsAsDefault", "NoSuchLayer", 1, "Default", 0, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SortingPixels, ASortingGroupDrawsItsChildrenTogetherAtTheGroupsOrder) {
  // The group (order 0) holds a green child of order 100; a red square of
  // order 50 outside the group still covers it, and the group's own child
  // order only ranks it against its siblings.
  engine::GameObject& plate = ctx().CreateGameObject("Plate");
  plate.AddComponent<engine::SortingGroup>().sortingOrder = 0;
  AddSprite(engine::sprites::kSquare, {0, 0}, kGreen, 100, &plate.transform());
  AddSprite(engine::sprites::kSquare, {2, 0}, kBlue, 101, &plate.transform());
  AddSprite(engine::sprites::kSquare, {0, 0}, kRed, 50);
  engine::GameObject& over = ctx().CreateGameObject("Over");
  // Here two groups compete at x 2. Their own orders are compared, 60 against 0, so the green
  // child of order -5 covers the blue one of order 101.
  over.AddComponent<engine::SortingGroup>().sortingOrder = 60;
  AddSprite(engine::sprites::kSquare, {2, 0}, kGreen, -5, &over.transform());

  const engine::Image image = Frame();
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {0.1f, 0.1f}), kRed));
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {2.1f, 0.1f}), kGreen));
}

struct PlacementCase {
  const char* name;
  Vec2 cameraPosition;
  Vec2 spritePosition;
  int pixelX, pixelY;  // the sprite's centre on the 100 x 100 screen
};

class CameraPlacement : public OffscreenScene, public ::testing::WithParamInterface<PlacementCase> {};

// Pixel x is 50 + 10 x (sprite x - camera x) and pixel y is 50 - 10 x (sprite y - camera y). For
// MovedCameraOrigin that is 50 - 10 = 40 and 50 + 10 = 60.
TEST_P(CameraPlacement, PutsTheSpriteWhereTheCameraLooks) {
  const PlacementCase& c = GetParam();
  // Only x and y vary; z stays at -10, where the fixture put the camera.
  camera().transform().SetPosition({c.cameraPosition, -10});
  auto& sprite = AddSprite(engine::sprites::kSquare, c.spritePosition, kRed);
  // Centred on pixel edge 50, the 4 pixels are 48 to 51. The uneven probes follow from that: +3
  // reads pixel 53 and -4 reads pixel 46, one pixel beyond the nearest background on either side.
  sprite.transform().SetLocalScale({0.4f, 0.4f, 1});  // 4 x 4 pixels
  const engine::Image image = Frame();
  EXPECT_TRUE(SameColor(image.At(c.pixelX, c.pixelY), kRed));
  // Three pixels outside in every direction is background again.
  for (const auto& [dx, dy] : {std::pair{3, 0}, {-4, 0}, {0, 3}, {0, -4}})
    EXPECT_TRUE(SameColor(image.At(c.pixelX + dx, c.pixelY + dy), kBackground)) << dx << "," << dy;
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraPlacement,
                         ::testing::Values(PlacementCase{"Centre", {0, 0}, {0, 0}, 50, 50},
                                           PlacementCase{"RightAndDown", {0, 0}, {2, -3}, 70, 80},  // y goes down
                                           PlacementCase{"TopLeft", {0, 0}, {-4, 4}, 10, 10},
                                           PlacementCase{"MovedCameraCentre", {1, 1}, {1, 1}, 50, 50},
                                           PlacementCase{"MovedCameraOrigin", {1, 1}, {0, 0}, 40, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through a file and back, so it covers writing and reading the PNG as well as the drawing.
TEST_F(SortingPixels, AScreenshotIsAPngWithTheFramesColours) {
  AddSprite(engine::sprites::kSquare, {-2, 2}, kRed);
  AddSprite(engine::sprites::kCircle, {2, -2}, kBlue);
  TempDir dir;
  const auto path = dir.path() / "frame.png";
  std::string error;
  // No Frame() call comes first: the saved picture has to show the sprites without the test
  // running a frame.
  ASSERT_TRUE(renderer().SaveScreenshot(path, &error)) << error;
  const auto png = engine::Image::LoadPng(path, &error);
  ASSERT_TRUE(png.has_value()) << error;
  ASSERT_EQ(png->width(), 100);
  ASSERT_EQ(png->height(), 100);
  // Sprite centres at 10 pixels a unit: (-2, 2) is pixel (30, 30), and (2, -2) is pixel (70, 70).
  EXPECT_TRUE(SameColor(png->At(30, 30), kRed));
  EXPECT_TRUE(SameColor(png->At(70, 70), kBlue));
  EXPECT_TRUE(SameColor(png->At(50, 50), kBackground));
  EXPECT_TRUE(SameColor(png->At(74, 74), kBackground));  // the circle's corner box is not filled
}

// Covers both ways of hiding: switching off the renderer alone, and deactivating the object that
// carries it.
TEST_F(SortingPixels, HiddenRenderersAreNotDrawn) {
  AddSprite(engine::sprites::kSquare, {-2, 0}, kRed).SetEnabled(false);
  AddSprite(engine::sprites::kSquare, {2, 0}, kRed).gameObject().SetActive(false);
  const engine::Image image = Frame();
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {-2, 0}), kBackground));
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {2, 0}), kBackground));
}

TEST_F(SortingPixels, ASpriteRegisteredAtRunTimeIsDrawnAndFlips) {
  // The shape reaches one unit to each side of its origin, so a flip about the origin swaps the
  // colours but keeps the outline in place.
  renderer().sprites().Register("halves", [](engine::SpriteCanvas& canvas) {
    canvas.FillRect({-1, -0.5f}, {0, 0.5f}, kRed);
    canvas.FillRect({0, -0.5f}, {1, 0.5f}, kBlue);
  });
  // White as the sprite's colour leaves the registered red and blue unchanged.
  auto& plain = AddSprite("halves", {0, 2}, Color::White());
  auto& flipped = AddSprite("halves", {0, -2}, Color::White());
  flipped.flipX = true;
  const engine::Image image = Frame();
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {-0.5f, 2}), kRed));
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {0.5f, 2}), kBlue));
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {-0.5f, -2}), kBlue));
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {0.5f, -2}), kRed));
  EXPECT_NEAR(plain.bounds().size().x, 2, 1e-5);
}

struct DissolveCase {
  const char* name;
  float amount;
  Color expected;
};

// Amount 0 must leave the sprite untouched and 1 must show pure background. Amount 2 must look the
// same as 1, so values past the end do no harm to the picture.
class DissolvePixels : public OffscreenScene, public ::testing::WithParamInterface<DissolveCase> {};

TEST_P(DissolvePixels, FadesTheSpriteAway) {
  auto& sprite = AddSprite(engine::sprites::kSquare, {0, 0}, Color::White());
  sprite.gameObject().AddComponent<engine::DissolveEffect>().amount = GetParam().amount;
  EXPECT_TRUE(SameColor(PixelAtWorld(Frame(), {0, 0}), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Amounts, DissolvePixels,
                         ::testing::Values(DissolveCase{"Intact", 0, Color::White()}, DissolveCase{"Gone", 1, kBackground},
                                           DissolveCase{"PastOneIsGone", 2, kBackground}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads three points along y 0: inside the sprite, in the outline, and beyond it. Then it draws
// again with the effect off.
TEST_F(SortingPixels, TheFrozenLookTintsTowardIceAndOutlinesTheSprite) {
  auto& sprite = AddSprite(engine::sprites::kSquare, {0, 0}, Color::White());
  // At scale 2 the square's edge is at x 1, and an outline of 0.3 ends at x 1.3. The probe at 1.15
  // is in the middle of it and 1.5 is outside. Were the outline scaled too, it would reach 1.6 and
  // cover the last probe.
  sprite.transform().SetLocalScale({2, 2, 1});
  auto& frozen = sprite.gameObject().AddComponent<engine::FrozenEffect>();
  // Full frost on a white sprite gives the ice colour itself, which makes an exact comparison
  // possible.
  frozen.frost = 1;
  frozen.outlineWidth = 0.3f;
  engine::Image image = Frame();
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {0, 0}), frozen.iceColor));
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {1.15f, 0}), frozen.outlineColor));
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {1.5f, 0}), kBackground));

  frozen.SetEnabled(false);  // the look ends with the effect
  // An image is a copy of one frame's pixels, so the change shows only in a newly drawn one.
  image = Frame();
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {0, 0}), Color::White()));
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {1.15f, 0}), kBackground));
}

// One dash and the gap after it take up one unit: the first half is painted, the second half is
// empty.
struct DashCase {
  const char* name;
  float offset;
  Color atHalf;   // colour at x = -4 + 0.25 (in the first half of the first dash unit)
  Color atThree;  // colour at x = -4 + 0.75
};

class LinePixels : public OffscreenScene, public ::testing::WithParamInterface<DashCase> {};

// The spot sampled in the pattern is the distance from the start plus the offset, wrapped to one
// unit. With offset 0.5 the probe at 0.25 reads 0.75, a gap, and the one at 0.75 reads 1.25, which
// wraps to 0.25, a dash.
TEST_P(LinePixels, DashesTileAlongTheLineAndScrollWithTheOffset) {
  engine::GameObject& go = ctx().CreateGameObject("Line");
  auto& line = go.AddComponent<engine::LineRenderer>();
  line.positions = {{-4, 0}, {4, 0}};
  // Width 1 covers y -0.5 to 0.5, so the probes at y 0.1 are well inside the line.
  line.startWidth = line.endWidth = 1;
  line.startColor = line.endColor = kGreen;
  line.material = std::make_shared<engine::Material>("dashes");
  line.material->mainTexture = std::string(engine::kDashTexture);
  line.material->mainTextureOffset = {GetParam().offset, 0};
  const engine::Image image = Frame();
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {-3.75f, 0.1f}), GetParam().atHalf));
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {-3.25f, 0.1f}), GetParam().atThree));
}

INSTANTIATE_TEST_SUITE_P(Offsets, LinePixels,
                         ::testing::Values(DashCase{"NoOffset", 0, kGreen, kBackground},
                                           DashCase{"HalfUnit", 0.5f, kBackground, kGreen},
                                           DashCase{"WholeUnit", 1, kGreen, kBackground},
                                           DashCase{"NegativeHalf", -0.5f, kBackground, kGreen}),
                         [](const auto& info) { return std::string(info.param.name); });

// Colour and width are both blended by the distance along the line, so one frame with different
// values at each end checks them together.
TEST_F(SortingPixels, AnUndashedLineBlendsItsColoursAndWidthsFromStartToEnd) {
  engine::GameObject& go = ctx().CreateGameObject("Line");
  go.transform().SetPosition({0, 1});
  auto& line = go.AddComponent<engine::LineRenderer>();
  line.useWorldSpace = false;  // the points follow the object
  line.positions = {{-4, 0}, {4, 0}};
  // Half of each width lies on either side of the line at y 1: the start reaches 1 + 0.8 = 1.8 and
  // the end 1 + 0.1 = 1.1. So y 1.6 is inside near the start and outside near the end, while 1.02
  // is still inside there.
  line.startWidth = 1.6f;
  line.endWidth = 0.2f;
  line.startColor = kRed;
  line.endColor = kBlue;
  const engine::Image image = Frame();
  // The pixel whose centre is x = -0.05: 3.95 of the 8 units from the start.
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {-0.05f, 1}), Color::Lerp(kRed, kBlue, 3.95f / 8)));
  EXPECT_FALSE(SameColor(PixelAtWorld(image, {-3.9f, 1.6f}), kBackground));  // the wide end reaches y 1.8
  EXPECT_TRUE(SameColor(PixelAtWorld(image, {3.9f, 1.6f}), kBackground));   // the narrow end does not
  EXPECT_FALSE(SameColor(PixelAtWorld(image, {3.9f, 1.02f}), kBackground));
}

}  // namespace
}  // namespace nembrix::testing
