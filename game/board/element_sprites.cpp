/*
 * Draws the pictures for keys, locks, ice, chocolate and the tutorial marks from simple shapes,
 * and registers each under its name. The shapes are painted in order, later ones over earlier
 * ones, so rims and outlines come from a larger shape laid down before a smaller one. Coordinates
 * are centred on the origin with y pointing up.
 */
#include "game/board/element_sprites.h"

#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_registry.h"
#include "game/board/board_palette.h"

namespace game {

namespace palette = board_palette;
using engine::Color;
using engine::SpriteCanvas;
using engine::Vec2;

namespace {

constexpr Color kWhite = Color::White();
constexpr Color kShade = Color::FromRgb(0xB8BEC8);
constexpr Color kIce = Color::FromRgb(0xBFEAFF);
constexpr Color kIceEdge = Color::FromRgb(0x6CC6F0);
constexpr Color kChoco = Color::FromRgb(0x5A3420);
constexpr Color kChocoLight = Color::FromRgb(0x8A5632);
constexpr Color kClamp = Color::FromRgb(0x8E5BD6);
constexpr Color kClampEdge = Color::FromRgb(0x4B2A80);

void DrawKeyHoles(SpriteCanvas& c, int holes) {
  c.FillRoundedRect({-0.2f, -0.16f}, {0.2f, 0.16f}, 0.05f, palette::kScrewSlot);
  for (int k = 0; k < holes; ++k) {
    // One hole sits in the middle; two sit at -0.09 and 0.09, their 0.04 circles leaving a gap of
    // 0.1. A third would land on the second.
    const float x = holes == 1 ? 0.f : (k == 0 ? -0.09f : 0.09f);
    c.FillCircle({x, 0.03f}, 0.04f, kWhite);
    c.FillRect({x - 0.015f, -0.1f}, {x + 0.015f, 0.03f}, kWhite);
  }
}

// The smaller disc leaves a rim 0.04 wide, and both are translucent so the screw shows through.
// Cracks add up: 2 draws the first line and the second.
void DrawIce(SpriteCanvas& c, int cracks) {
  c.FillCircle({0, 0}, 0.3f, kIceEdge.WithAlpha(0.9f));
  c.FillCircle({0, 0}, 0.26f, kIce.WithAlpha(0.8f));
  if (cracks >= 1) {
    const Vec2 crack[] = {{-0.2f, 0.16f}, {-0.04f, 0.02f}, {-0.1f, -0.06f}, {0.08f, -0.2f}};
    c.StrokePolyline(crack, 0.03f, kWhite, false);
  }
  if (cracks >= 2) {
    const Vec2 crack[] = {{0.22f, 0.12f}, {0.06f, 0.04f}, {0.14f, -0.08f}};
    c.StrokePolyline(crack, 0.03f, kWhite, false);
  }
}

}  // namespace

Color KeyTint(ZidudLockKeyColor color) {
  switch (color) {
    case ZidudLockKeyColor::Blue: return Color::FromRgb(0x3D8BFF);
    case ZidudLockKeyColor::Red: return Color::FromRgb(0xE5484D);
    // Yellow shares the final return, which also gives a value outside the enum a colour.
    case ZidudLockKeyColor::Yellow: break;
  }
  return Color::FromRgb(0xF2C230);
}

void RegisterElementSprites(engine::SpriteRegistry& registry) {
  namespace s = element_sprites;
  registry.Register(s::kKey, [](SpriteCanvas& c) {
    // The ring's top at 0.25 and the shaft's foot at -0.25 make the key 0.5 long; the two teeth
    // stick out to the right.
    c.FillRing({0, 0.13f}, 0.06f, 0.12f, kWhite);
    c.FillRect({-0.03f, -0.25f}, {0.03f, 0.02f}, kWhite);
    c.FillRect({0.03f, -0.25f}, {0.1f, -0.2f}, kWhite);
    c.FillRect({0.03f, -0.15f}, {0.08f, -0.11f}, kWhite);
  });
  registry.Register(s::kKeyRope, [](SpriteCanvas& c) {
    const Vec2 rope[] = {{0, 0}, {0.03f, -0.08f}, {-0.02f, -0.16f}, {0, -0.22f}};
    c.StrokePolyline(rope, 0.03f, palette::kWoodRim, false);
  });
  registry.Register(s::kLockBody, [](SpriteCanvas& c) {
    // The body is drawn second and hides the ring below 0.16, leaving only the shackle's arch. The
    // ring is grey, so it stays darker than the body under any tint.
    c.FillRing({0, 0.14f}, 0.12f, 0.18f, kShade);
    c.FillRoundedRect({-0.26f, -0.24f}, {0.26f, 0.16f}, 0.07f, kWhite);
  });
  registry.Register(s::kKeyHole1, [](SpriteCanvas& c) { DrawKeyHoles(c, 1); });
  registry.Register(s::kKeyHole2, [](SpriteCanvas& c) { DrawKeyHoles(c, 2); });
  registry.Register(s::kCountLock, [](SpriteCanvas& c) {
    c.FillCircle({0, 0}, 0.3f, palette::kWoodRim);
    c.FillCircle({0, 0}, 0.25f, palette::kPanelEdge);
  });
  // The number in the name runs against the cracks: 0 has both, 2 has none.
  registry.Register(s::kIce0, [](SpriteCanvas& c) { DrawIce(c, 2); });
  registry.Register(s::kIce1, [](SpriteCanvas& c) { DrawIce(c, 1); });
  registry.Register(s::kIce2, [](SpriteCanvas& c) { DrawIce(c, 0); });
  registry.Register(s::kMovingLock, [](SpriteCanvas& c) {
    c.FillRing({0, 0}, 0.24f, 0.34f, kClampEdge);
    // The lighter ring lies inside the darker one, leaving an edge on both sides; the open middle
    // keeps the screw visible.
    c.FillRing({0, 0}, 0.26f, 0.31f, kClamp);
    c.FillRect({-0.06f, 0.26f}, {0.06f, 0.4f}, kClampEdge);
  });
  registry.Register(s::kChocolate, [](SpriteCanvas& c) {
    c.FillCircle({0, 0}, 0.32f, kChoco);
    // The highlight reaches about 0.31 from the centre, just inside the 0.32 base. The bars below
    // have the base colour, so they show only where they cross it.
    c.FillCircle({-0.08f, 0.08f}, 0.2f, kChocoLight);
    c.FillRect({-0.02f, -0.28f}, {0.02f, 0.28f}, kChoco);
    c.FillRect({-0.28f, -0.02f}, {0.28f, 0.02f}, kChoco);
  });
  registry.Register(s::kArrow, [](SpriteCanvas& c) {
    // The origin lies 0.3 above the tip, so an arrow placed on a target overlaps it by that much.
    const Vec2 arrow[] = {{-0.12f, 0.5f}, {0.12f, 0.5f}, {0.12f, 0.1f},  {0.3f, 0.1f},
                          {0, -0.3f},     {-0.3f, 0.1f}, {-0.12f, 0.1f}};
    c.FillPolygon(arrow, palette::kCoinEdge);
  });
  registry.Register(s::kRing, [](SpriteCanvas& c) { c.FillRing({0, 0}, 0.3f, 0.38f, palette::kCoin); });
}

}  // namespace game
