#include "game/board/board_sprites.h"

#include <cmath>
#include <span>

#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_registry.h"
#include "game/board/board_palette.h"

namespace game {

namespace palette = board_palette;
using engine::SpriteCanvas;
using engine::Vec2;

namespace {

// A wood's three tones: the face, the rim that outlines it, and the line inset along its edge.
struct PlateWood {
  engine::Color face, rim, inset;
};

PlateWood WoodNamed(std::string_view name) {
  if (name == woods::kWoodLight) return {palette::kWoodLight, palette::kWoodLightRim, palette::kWoodLightInset};
  if (name == woods::kWoodDark) return {palette::kWoodDark, palette::kWoodDarkRim, palette::kWoodDarkInset};
  return {palette::kWood, palette::kWoodRim, palette::kWoodInset};
}

void DrawPlate(SpriteCanvas& canvas, std::span<const Vec2> outline, const PlateWood& wood) {
  // The shadow: a dark band along the edge and a fainter one past it, so it reads soft on
  // whatever lies below; only its outer part shows beside the plate. Even tones blend far
  // quicker than a gradient on the software renderer.
  canvas.shadow().FillOutlineBand(outline, 0.08f, 0.07f, palette::kShadow.WithAlpha(0.32f));
  canvas.shadow().FillOutlineBand(outline, -0.07f, 0.16f, palette::kShadow.WithAlpha(0.14f));
  canvas.FillPolygon(outline, wood.face);
  canvas.FillOutlineBand(outline, 0.15f, -0.11f, wood.inset);
  canvas.FillOutlineBand(outline, 0.035f, 0.035f, wood.rim);
}

void DrawFramedBox(SpriteCanvas& canvas, engine::Color edge, engine::Color fill, float inset, float radius) {
  canvas.FillRoundedFrame({-0.5f, -0.5f}, {0.5f, 0.5f}, radius, inset, edge);
  canvas.FillRoundedRect({-0.5f + inset, -0.5f + inset}, {0.5f - inset, 0.5f - inset}, radius - inset, fill);
}

// A star of `tips` points, the first straight up.
std::vector<Vec2> StarOutline(int tips = 5, float outer = 0.5f, float inner = 0.2f) {
  std::vector<Vec2> points;
  for (int k = 0; k < 2 * tips; ++k) {
    const float angle = (90.f + 180.f / static_cast<float>(tips) * static_cast<float>(k)) * engine::mathf::kDeg2Rad;
    const float r = k % 2 == 0 ? outer : inner;
    points.push_back({std::cos(angle) * r, std::sin(angle) * r});
  }
  return points;
}

// A regular polygon of `corners` corners on a circle of `radius`, the first at `startDeg`.
std::vector<Vec2> RegularPolygon(int corners, float radius, float startDeg) {
  std::vector<Vec2> points;
  for (int k = 0; k < corners; ++k) {
    const float angle = (startDeg + 360.f * static_cast<float>(k) / static_cast<float>(corners)) * engine::mathf::kDeg2Rad;
    points.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
  }
  return points;
}

void DrawDrive(SpriteCanvas& c, ScrewDrive cut, engine::Color color) {
  switch (cut) {
    case ScrewDrive::Slot:
      c.FillRect({-0.15f, -0.035f}, {0.15f, 0.035f}, color);
      break;
    case ScrewDrive::Cross:
      c.FillRect({-0.14f, -0.03f}, {0.14f, 0.03f}, color);
      c.FillRect({-0.03f, -0.14f}, {0.03f, 0.14f}, color);
      break;
    case ScrewDrive::Hex: {
      const auto hex = RegularPolygon(6, 0.11f, 0);
      c.FillPolygon(hex, color);
      break;
    }
    case ScrewDrive::Star: {
      const auto star = StarOutline(6, 0.13f, 0.07f);
      c.FillPolygon(star, color);
      break;
    }
    case ScrewDrive::Square:
      c.FillRect({-0.075f, -0.075f}, {0.075f, 0.075f}, color);
      break;
    case ScrewDrive::Triangle: {
      const auto triangle = RegularPolygon(3, 0.12f, 90);
      c.FillPolygon(triangle, color);
      break;
    }
  }
}

void DrawScrewHead(SpriteCanvas& c, const ScrewHeadLook& look) {
  c.FillCircle({0, 0}, 0.25f, look.rim);
  c.FillCircle({0, 0}, 0.21f, look.head);
  if (look.studs)
    for (const Vec2& stud : RegularPolygon(8, 0.175f, 22.5f)) c.FillCircle(stud, 0.022f, look.rim);
  DrawDrive(c, look.cut, look.drive);
}

// Planks: the wood itself is the camera's clear colour, so only the seams between them and a little grain
// are drawn, thin shapes that cost the frame next to nothing.
void DrawWorkbench(SpriteCanvas& c) {
  constexpr float kHalfWidth = 0.28125f, kPlanks = 6, kPlank = 2 * kHalfWidth / kPlanks;
  for (int k = 0; k <= kPlanks; ++k) {
    const float x = -kHalfWidth + kPlank * k;
    c.FillRect({x - 0.002f, -0.5f}, {x + 0.002f, 0.5f}, palette::kBenchSeam);
  }
  // A knot or two of grain on every plank, at heights that do not line up.
  for (int k = 0; k < kPlanks; ++k) {
    const float middle = -kHalfWidth + kPlank * (k + 0.5f);
    for (const float y : {-0.31f + 0.11f * (k % 3), 0.18f + 0.07f * (k % 2)}) {
      const Vec2 grain[] = {{middle - 0.025f, y}, {middle + 0.02f, y + 0.012f}};
      c.StrokePolyline(grain, 0.003f, palette::kBenchPlank, false);
    }
  }
}

}  // namespace

void RegisterScrewHead(engine::SpriteRegistry& registry, std::string name, const ScrewHeadLook& look) {
  registry.Register(std::move(name), [look](SpriteCanvas& c) { DrawScrewHead(c, look); });
}

void RegisterPlate(engine::SpriteRegistry& registry, std::string name, std::string_view woodName,
                   std::vector<Vec2> outline) {
  registry.Register(std::move(name), [outline = std::move(outline), wood = WoodNamed(woodName)](SpriteCanvas& canvas) {
    DrawPlate(canvas, outline, wood);
  });
}

void RegisterBoardSprites(engine::SpriteRegistry& registry) {
  registry.Register(sprites::kPanel,
                    [](SpriteCanvas& c) { DrawFramedBox(c, palette::kPanelEdge, palette::kPanel, 0.04f, 0.12f); });
  registry.Register(sprites::kBackboard, [](SpriteCanvas& c) {
    DrawFramedBox(c, palette::kBackboardEdge, palette::kBackboard, 0.02f, 0.05f);
  });
  RegisterScrewHead(registry, sprites::kScrewHead, kPlainScrewHead);
  registry.Register(sprites::kScrewPin, [](SpriteCanvas& c) {
    c.FillRect({-0.06f, -0.3f}, {0.06f, 0.f}, palette::kScrewRim);
    for (int k = 0; k < 3; ++k) {
      const float y = -0.07f - 0.08f * k;
      c.FillRect({-0.06f, y - 0.012f}, {0.06f, y + 0.012f}, palette::kScrewSlot);
    }
  });
  // Rings as a disc under a disc: half the triangles of a band.
  registry.Register(sprites::kHoleRing, [](SpriteCanvas& c) {
    c.FillCircle({0, 0}, 0.3f, palette::kHoleRing);
    c.FillCircle({0, 0}, 0.22f, palette::kHole);
  });
  registry.Register(sprites::kPlateHole, [](SpriteCanvas& c) {
    c.FillCircle({0, 0}, 0.2f, palette::kWoodDark);
    c.FillCircle({0, 0}, 0.16f, palette::kHole);
  });
  registry.Register(sprites::kIconCoin, [](SpriteCanvas& c) {
    c.FillCircle({0, 0}, 0.5f, palette::kCoinEdge);
    c.FillCircle({0, 0}, 0.42f, palette::kCoin);
  });
  registry.Register(sprites::kIconHeart, [](SpriteCanvas& c) {
    c.FillCircle({-0.22f, 0.15f}, 0.25f, palette::kHeart);
    c.FillCircle({0.22f, 0.15f}, 0.25f, palette::kHeart);
    const Vec2 tip[] = {{-0.46f, 0.08f}, {0.f, -0.5f}, {0.46f, 0.08f}, {0.f, 0.2f}};
    c.FillPolygon(tip, palette::kHeart);
  });
  registry.Register(sprites::kWorkbench, DrawWorkbench);
  registry.Register(sprites::kIconStar, [](SpriteCanvas& c) {
    const auto star = StarOutline();
    c.FillPolygon(star, palette::kStar);
  });
}

}  // namespace game
