// Pixels of canvases drawn over the world on the offscreen surface: order,
// image modes, canvas-group fading, masks and text.

#include <gtest/gtest.h>

#include "engine/render/procedural_sprites.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/ui/ui_scene.h"

namespace nembrix::testing {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kRed{1, 0, 0};
constexpr Color kBlue{0, 0, 1};
constexpr Color kBlack{0, 0, 0};

// The screen pixel under a point of the root canvas (its centre is the screen's).
engine::Rgba8 At(const engine::Image& image, Vec2 canvasPoint) {
  // Canvas y grows upwards and image rows grow downwards, so y is subtracted: canvas {-45, 40}
  // reads pixel (135, 280). The constants are half of the 360 x 640 screen, so a point must lie
  // within 180 across and 320 up or down of the centre.
  return image.At(static_cast<int>(180 + canvasPoint.x), static_cast<int>(320 - canvasPoint.y));
}

class UiPixels : public UiPixelScene {
 protected:
  // Returns the image by reference so that a test can still set its type, fill or material before
  // Frame draws it.
  engine::UiImage& AddImage(const char* name, engine::Transform& parent, Vec2 size, Vec2 center, Color color,
                            const char* sprite = "") {
    engine::RectTransform& rt = AddElement(name, parent, size, center);
    auto& image = rt.gameObject().AddComponent<engine::UiImage>(sprite);
    image.color = color;
    return image;
  }
};

TEST_F(UiPixels, LaterSiblingsAndHigherCanvasesDrawOnTop) {
  engine::Canvas& top = AddCanvas("Top", 5);
  engine::Canvas& bottom = AddCanvas("Bottom", 0);  // enabled later, still below
  // Across the screen, Under covers -50 to 50, Over 0 to 100 and Cover -50 to -10. The first point
  // below lies in Under alone, the second where Over overlaps Under, the third where Cover
  // overlaps Under, and the last outside all three.
  AddImage("Under", bottom.transform(), {100, 100}, {0, 0}, kBlue);
  AddImage("Over", bottom.transform(), {100, 100}, {50, 0}, kRed);
  AddImage("Cover", top.transform(), {40, 40}, {-30, 0}, Color::White());
  const engine::Image image = Frame();
  EXPECT_TRUE(SameColor(At(image, {-45, 40}), kBlue));
  EXPECT_TRUE(SameColor(At(image, {20, 40}), kRed));
  EXPECT_TRUE(SameColor(At(image, {-30, 0}), Color::White()));
  EXPECT_TRUE(SameColor(At(image, {0, 100}), kBlack));
}

TEST_F(UiPixels, PreserveAspectFitsTheSpriteInsideTheRect) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  AddImage("Stretched", canvas.transform(), {200, 100}, {0, 150}, kRed, engine::sprites::kSquare);
  // Both rects reach 100 units to each side of the centre. A square sprite fitted into a height of
  // 100 reaches only 50, so x = 80 tells the two apart while x = 40 is red in either case.
  AddImage("Fitted", canvas.transform(), {200, 100}, {0, -150}, kRed, engine::sprites::kSquare).preserveAspect = true;
  const engine::Image image = Frame();
  EXPECT_TRUE(SameColor(At(image, {80, 150}), kRed));
  EXPECT_TRUE(SameColor(At(image, {40, -150}), kRed));
  EXPECT_TRUE(SameColor(At(image, {80, -150}), kBlack));  // beyond the 100 x 100 square
}

TEST_F(UiPixels, AFilledImageDrawsItsFillFromItsOrigin) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  auto& bar = AddImage("Bar", canvas.transform(), {200, 40}, {0, 0}, kRed);
  bar.type = engine::ImageType::kFilled;
  // The bar runs from x = -100 to 100, so a quarter fill ends at -50: -80 is filled and -20 is
  // not.
  bar.fillAmount = 0.25f;
  auto& column = AddImage("Column", canvas.transform(), {40, 200}, {0, 200}, kBlue);
  column.type = engine::ImageType::kFilled;
  column.fillMethod = engine::FillMethod::kVertical;
  // With a vertical fill, origin 1 is the top. The column spans y = 100 to 300, so half of it
  // fills 200 to 300: 280 is blue and 120 stays black.
  column.fillOrigin = 1;
  column.fillAmount = 0.5f;
  const engine::Image image = Frame();
  EXPECT_TRUE(SameColor(At(image, {-80, 0}), kRed));
  EXPECT_TRUE(SameColor(At(image, {-20, 0}), kBlack));
  EXPECT_TRUE(SameColor(At(image, {0, 280}), kBlue));
  EXPECT_TRUE(SameColor(At(image, {0, 120}), kBlack));
}

TEST_F(UiPixels, AMaterialTextureOffsetScrollsTheDrawingInsideTheRect) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  auto& dot = AddImage("Dot", canvas.transform(), {100, 100}, {0, 0}, kRed, engine::sprites::kCircle);
  // A material made here belongs to this image alone, so the offset cannot move another drawing.
  dot.material = std::make_shared<engine::Material>();
  dot.material->mainTextureOffset = {0.5f, 0};  // half a rect: the circle's halves wrap to the two edges
  const engine::Image image = Frame();
  // Unscrolled, (0, 40) is inside the circle and (45, 40) outside; scrolled, the reverse.
  EXPECT_TRUE(SameColor(At(image, {0, 40}), kBlack));
  // The circle's radius is 50. Shifted by 50, (-45, 40) shows what was at (5, 40), about 40 from
  // the centre and so inside, while (0, 40) shows a point on the rect's edge, about 64 away and
  // outside.
  EXPECT_TRUE(SameColor(At(image, {-45, 40}), kRed));
  EXPECT_TRUE(SameColor(At(image, {45, 40}), kRed));
  EXPECT_TRUE(SameColor(At(image, {60, 0}), kBlack));  // nothing drawn outside the rect
}

TEST_F(UiPixels, ACanvasGroupFadesItsWholeSubtree) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::RectTransform& hidden = AddElement("Hidden", canvas.transform(), {100, 100}, {-100, 0});
  // The group sits on an element with no image of its own, so what fades is the child added below
  // it. That child keeps its full red colour; the parent's alpha alone hides it.
  hidden.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0;
  AddImage("Child", hidden.transform(), {100, 100}, {0, 0}, kRed);
  engine::RectTransform& half = AddElement("Half", canvas.transform(), {100, 100}, {100, 0});
  half.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  AddImage("Child", half.transform(), {100, 100}, {0, 0}, Color::White());
  const engine::Image image = Frame();
  EXPECT_TRUE(SameColor(At(image, {-100, 0}), kBlack));
  // White at alpha 0.5 over the black background gives 0.5 x 1 + 0.5 x 0 in each channel.
  EXPECT_TRUE(SameColor(At(image, {100, 0}), Color{0.5f, 0.5f, 0.5f}));
}

TEST_F(UiPixels, AMaskClipsItsChildrenAndAnInverseMaskCutsAHole) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::RectTransform& window = AddElement("Window", canvas.transform(), {100, 100}, {0, 150});
  // The window needs no image to clip: its rect, x = -50 to 50, is the shape. Wide reaches 150 to
  // each side, so x = 70 lies inside the image but outside the mask.
  window.gameObject().AddComponent<engine::Mask>();
  AddImage("Wide", window.transform(), {300, 50}, {0, 0}, kRed);

  engine::RectTransform& hole = AddElement("Hole", canvas.transform(), {60, 60}, {0, -150});
  hole.gameObject().AddComponent<engine::Mask>().inverse = true;
  auto& dim = AddImage("Dim", hole.transform(), {0, 0}, {0, 0}, kBlue);
  // The overlay is centred on the hole and much larger than it: x = -180 to 180 and y = -250 to
  // -50, against a hole of x = -30 to 30 and y = -180 to -120. Both blue points below are in the
  // overlay and outside the hole.
  dim.rectTransform().SetSizeDelta({360, 200});

  const engine::Image image = Frame();
  EXPECT_TRUE(SameColor(At(image, {40, 150}), kRed));
  EXPECT_TRUE(SameColor(At(image, {70, 150}), kBlack));   // clipped outside the window
  EXPECT_TRUE(SameColor(At(image, {0, -150}), kBlack));   // the hole
  EXPECT_TRUE(SameColor(At(image, {50, -150}), kBlue));   // the overlay around it
  EXPECT_TRUE(SameColor(At(image, {0, -100}), kBlue));
}

// Takes image pixels with y down, not canvas points as At does. The box is half-open, so
// neighbouring boxes share no row, and it must lie inside the image.
int CountNear(const engine::Image& image, Color color, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += SameColor(image.At(x, y), color, 40) ? 1 : 0;
  return n;
}

TEST_F(UiPixels, TextDrawsItsRunsInTheirColoursInsideItsRect) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  // A 300 x 80 rect in the middle of the screen covers pixels x = 30 to 330 and y = 280 to 360.
  // The first line falls in the rows up to 320 and the second in the rows after it.
  engine::RectTransform& rt = AddElement("Label", canvas.transform(), {300, 80}, {0, 0});
  auto& label = rt.gameObject().AddComponent<engine::UiText>("Unlock\n<color=red>2/3</color>");
  label.fontSize = 28;
  const engine::Image image = Frame();
  // The first line is white, the second red; nothing outside the rect.
  EXPECT_GT(CountNear(image, Color::White(), 30, 280, 330, 320), 50);
  EXPECT_GT(CountNear(image, kRed, 30, 320, 330, 360), 30);
  // Stops two rows short of the boundary between the lines, so that a red pixel right at it does
  // not count against the first line.
  EXPECT_EQ(CountNear(image, kRed, 30, 280, 330, 318), 0);
  EXPECT_EQ(CountNear(image, Color::White(), 0, 0, 360, 270), 0);
}

TEST_F(UiPixels, BestFitShrinksTextUntilItFits) {
  engine::Canvas& canvas = AddCanvas("Canvas");
  engine::RectTransform& rt = AddElement("Label", canvas.transform(), {120, 30}, {0, 0});
  auto& label = rt.gameObject().AddComponent<engine::UiText>("A rather long title");
  label.bestFit = true;
  // A size of 40 is already taller than the 30-unit rect, so the text has to shrink even before
  // its width counts.
  label.maxFontSize = 40;
  const engine::UiTextLayout layout = label.Layout();
  EXPECT_LT(layout.fontSize, 20);
  // With no lines the height check and the loop below would pass without testing anything, so the
  // test stops here instead.
  ASSERT_FALSE(layout.lines.empty());
  EXPECT_LE(layout.lines.size() * layout.lineHeight, 30.f);
  for (const auto& line : layout.lines) EXPECT_LE(line.width, 120.f);
}

}  // namespace
}  // namespace nembrix::testing
