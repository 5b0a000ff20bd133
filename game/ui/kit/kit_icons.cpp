#include "game/ui/kit/kit_icons.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/sprite_registry.h"
#include "game/ui/kit/kit_shapes.h"
#include "game/ui/kit/kit_style.h"

namespace game::kit {
namespace {

using engine::Color;
using engine::SpriteCanvas;
using engine::Vec2;
namespace p = palette;

constexpr float kOutline = 0.06f;

// Every filled shape wears the same dark outline.
void Shape(SpriteCanvas& canvas, const std::vector<Vec2>& outline, Color fill) {
  OutlinedShape(canvas, outline, fill, kOutline);
}

void Disc(SpriteCanvas& canvas, Vec2 center, float radius, Color fill) { OutlinedDisc(canvas, center, radius, fill, kOutline); }

std::vector<Vec2> Box(Vec2 min, Vec2 max) { return BoxPoints(min, max); }

void DrawGold(SpriteCanvas& c) {
  Disc(c, {0, 0}, 0.44f, p::kGoldEdge);
  c.FillCircle({0, 0}, 0.34f, p::kGold);
  c.FillRing({0, 0}, 0.22f, 0.26f, p::kGoldEdge);
  c.FillCircle({-0.14f, 0.16f}, 0.06f, Color::White().WithAlpha(0.7f));
}

void DrawLife(SpriteCanvas& c) {
  std::vector<Vec2> heart;
  for (int i = 0; i < 48; ++i) {
    const float t = 2 * std::numbers::pi_v<float> * i / 48;
    const float x = 16 * std::pow(std::sin(t), 3.f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    heart.push_back({x * 0.026f, y * 0.026f + 0.05f});
  }
  Shape(c, heart, p::kHeart);
  c.FillCircle({-0.16f, 0.2f}, 0.07f, Color::White().WithAlpha(0.6f));
}

void DrawHammer(SpriteCanvas& c) {
  Shape(c, Turned(Box({-0.07f, -0.48f}, {0.07f, 0.2f}), -40, {0, 0}), p::kWood);
  Shape(c, Turned(Box({-0.3f, 0.14f}, {0.3f, 0.4f}), -40, {0, 0}), p::kSteelDark);
}

void DrawKey(SpriteCanvas& c) {
  c.FillRing({-0.2f, 0.2f}, 0.1f, 0.24f, p::kInk);
  c.FillRing({-0.2f, 0.2f}, 0.13f, 0.2f, p::kGold);
  Shape(c, Turned(Box({-0.05f, -0.5f}, {0.07f, 0.02f}), 45, {0, 0}), p::kGold);
  Shape(c, Turned(Box({0.02f, -0.42f}, {0.18f, -0.32f}), 45, {0, 0}), p::kGold);
  Shape(c, Turned(Box({0.02f, -0.26f}, {0.14f, -0.17f}), 45, {0, 0}), p::kGold);
}

void DrawScrewHead(SpriteCanvas& c, Vec2 center, float radius) {
  Disc(c, center, radius, p::kSteel);
  const Vec2 half{radius * 0.7f, radius * 0.18f};
  Shape(c, Turned(Box(center - half, center + half), 30, center), p::kSteelDark);
}

void DrawUnscrew(SpriteCanvas& c) {
  DrawScrewHead(c, {0, -0.14f}, 0.3f);
  Shape(c, {{-0.2f, 0.22f}, {0.2f, 0.22f}, {0, 0.48f}}, p::kGreen);
}

void DrawUndo(SpriteCanvas& c) {
  // A hook from the top round the right side, its arrowhead pointing back to the left.
  const std::vector<Vec2> hook = Arc({0.04f, -0.06f}, 0.3f, 90, -160, 24);
  c.StrokePolyline(hook, 0.2f, p::kInk, false);
  c.StrokePolyline(hook, 0.12f, p::kBlue, false);
  Shape(c, {{-0.3f, 0.24f}, {0.06f, 0.46f}, {0.06f, 0.02f}}, p::kBlue);
}

void DrawLightning(SpriteCanvas& c) {
  Shape(c, {{0.1f, 0.5f}, {-0.28f, -0.04f}, {-0.02f, -0.04f}, {-0.12f, -0.5f}, {0.3f, 0.08f}, {0.04f, 0.08f}},
        p::kGold);
}

void DrawHourglass(SpriteCanvas& c) {
  Shape(c, {{-0.26f, 0.36f}, {0.26f, 0.36f}, {0.04f, 0}, {0.26f, -0.36f}, {-0.26f, -0.36f}, {-0.04f, 0}}, p::kGlass);
  Shape(c, {{-0.14f, -0.36f}, {0.14f, -0.36f}, {0, -0.16f}}, p::kSand);
  Shape(c, {{-0.16f, 0.26f}, {0.16f, 0.26f}, {0, 0.08f}}, p::kSand);
  Shape(c, Box({-0.34f, 0.36f}, {0.34f, 0.48f}), p::kWoodDark);
  Shape(c, Box({-0.34f, -0.48f}, {0.34f, -0.36f}), p::kWoodDark);
}

void DrawWood(SpriteCanvas& c) {
  Shape(c, Turned(Box({-0.46f, -0.2f}, {0.46f, 0.2f}), 20, {0, 0}), p::kWood);
  c.StrokePolyline(Turned({{-0.36f, 0.06f}, {0.2f, 0.06f}}, 20, {0, 0}), 0.03f, p::kWoodDark, false);
  c.StrokePolyline(Turned({{-0.2f, -0.07f}, {0.34f, -0.07f}}, 20, {0, 0}), 0.03f, p::kWoodDark, false);
  for (float x : {-0.32f, 0.32f}) DrawScrewHead(c, Turned({{x, 0}}, 20, {0, 0})[0], 0.07f);
}

void DrawChest(SpriteCanvas& c) {
  Shape(c, Box({-0.44f, -0.38f}, {0.44f, 0.08f}), p::kWood);
  Shape(c, {{-0.44f, 0.08f}, {0.44f, 0.08f}, {0.4f, 0.3f}, {0.2f, 0.4f}, {-0.2f, 0.4f}, {-0.4f, 0.3f}}, p::kWoodDark);
  Shape(c, Box({-0.44f, 0.02f}, {0.44f, 0.12f}), p::kGold);
  Shape(c, Box({-0.09f, -0.14f}, {0.09f, 0.12f}), p::kGold);
}

void DrawCardPack(SpriteCanvas& c) {
  Shape(c, Turned(Box({-0.26f, -0.4f}, {0.26f, 0.36f}), 14, {0, 0}), p::kBlue);
  Shape(c, Turned(Box({-0.26f, -0.38f}, {0.26f, 0.38f}), -8, {0, 0}), p::kPurple);
  Shape(c, StarPoints({-0.03f, 0}, 0.18f, 0.08f), p::kGold);
}

void DrawTicket(SpriteCanvas& c) {
  std::vector<Vec2> ticket = {{-0.46f, -0.26f}, {0.46f, -0.26f}};
  for (const Vec2& q : Arc({0.46f, 0}, 0.1f, -90, -270, 8)) ticket.push_back(q);
  ticket.push_back({0.46f, 0.26f});
  ticket.push_back({-0.46f, 0.26f});
  for (const Vec2& q : Arc({-0.46f, 0}, 0.1f, 90, -90, 8)) ticket.push_back(q);
  Shape(c, Turned(ticket, 15, {0, 0}), p::kAdBadge);
  c.StrokePolyline(Turned({{0.16f, -0.2f}, {0.16f, 0.2f}}, 15, {0, 0}), 0.03f, p::kInk, false);
}

void DrawStar(SpriteCanvas& c) { Shape(c, StarPoints({0, -0.02f}, 0.5f, 0.22f), p::kGold); }
void DrawStarOff(SpriteCanvas& c) { Shape(c, StarPoints({0, -0.02f}, 0.5f, 0.22f), p::kInset); }

// Eight slices of two colours round a hub, centred on `center`.
void WheelFace(SpriteCanvas& c, Vec2 center, float radius) {
  Disc(c, center, radius, p::kGold);
  for (int slice = 0; slice < 8; slice += 2) {
    std::vector<Vec2> wedge = {center};
    for (const Vec2& q : Arc(center, radius - 0.06f, slice * 45.f, slice * 45.f + 45, 6)) wedge.push_back(q);
    c.FillPolygon(wedge, p::kSand);
  }
  Disc(c, center, radius * 0.2f, p::kPanel);
}

// A prize wheel with its pointer on top.
void DrawWheel(SpriteCanvas& c) {
  WheelFace(c, {0, -0.04f}, 0.42f);
  Shape(c, {{-0.1f, 0.46f}, {0.1f, 0.46f}, {0, 0.3f}}, p::kHeart);
}

void DrawWheelFace(SpriteCanvas& c) { WheelFace(c, {0, 0}, 0.5f); }

void DrawCross(SpriteCanvas& c) {
  for (float degrees : {45.f, -45.f})
    c.FillPolygon(Turned(Box({-0.4f, -0.09f}, {0.4f, 0.09f}), degrees, {0, 0}), Color::White());
}

void DrawAd(SpriteCanvas& c) {
  c.FillRoundedRect({-0.5f, -0.36f}, {0.5f, 0.36f}, 0.12f, Color::White());
  c.FillPolygon(std::vector<Vec2>{{-0.14f, -0.2f}, {0.22f, 0}, {-0.14f, 0.2f}}, p::kInk);
}

void DrawMailClosed(SpriteCanvas& c) {
  Shape(c, Box({-0.46f, -0.3f}, {0.46f, 0.3f}), p::kPanel);
  c.StrokePolyline(std::vector<Vec2>{{-0.46f, 0.3f}, {0, -0.04f}, {0.46f, 0.3f}}, kOutline, p::kInk, false);
}

void DrawMailOpen(SpriteCanvas& c) {
  Shape(c, {{-0.46f, 0.1f}, {0, 0.46f}, {0.46f, 0.1f}}, p::kInset);
  Shape(c, Box({-0.46f, -0.4f}, {0.46f, 0.1f}), p::kPanel);
  c.StrokePolyline(std::vector<Vec2>{{-0.46f, -0.4f}, {0, -0.08f}, {0.46f, -0.4f}}, kOutline, p::kInk, false);
}

struct IconEntry {
  IconKind kind;
  std::string_view sprite;
  void (*draw)(SpriteCanvas&);
};

constexpr IconEntry kIcons[] = {
    {IconKind::Gold, "kit_icon_gold", DrawGold},
    {IconKind::Life, "kit_icon_life", DrawLife},
    {IconKind::Hammer, "kit_icon_hammer", DrawHammer},
    {IconKind::AddHoleKey, "kit_icon_add_hole_key", DrawKey},
    {IconKind::Unscrew, "kit_icon_unscrew", DrawUnscrew},
    {IconKind::Undo, "kit_icon_undo", DrawUndo},
    {IconKind::Lightning, "kit_icon_lightning", DrawLightning},
    {IconKind::Hourglass, "kit_icon_hourglass", DrawHourglass},
    {IconKind::Wood, "kit_icon_wood", DrawWood},
    {IconKind::Chest, "kit_icon_chest", DrawChest},
    {IconKind::CardPack, "kit_icon_card_pack", DrawCardPack},
    {IconKind::Ticket, "kit_icon_ticket", DrawTicket},
    {IconKind::Star, "kit_icon_star", DrawStar},
    {IconKind::Wheel, "kit_icon_wheel", DrawWheel},
};

}  // namespace

IconKind RewardIcon(RewardType type) {
  switch (type) {
    case RewardType::COIN: return IconKind::Gold;
    case RewardType::LIVE: return IconKind::Life;
    case RewardType::KEY: return IconKind::AddHoleKey;
    case RewardType::HAMMER: return IconKind::Hammer;
    case RewardType::UNSCREW: return IconKind::Unscrew;
    case RewardType::UNDO: return IconKind::Undo;
    case RewardType::UnlimitedLighting:
    case RewardType::Lighting: return IconKind::Lightning;
    case RewardType::UnlimitedHourglass:
    case RewardType::HourGlass: return IconKind::Hourglass;
    case RewardType::CardCollection: return IconKind::CardPack;
    case RewardType::LEVEL: return IconKind::Star;
    case RewardType::NOADS: return IconKind::Ticket;
    default: return IconKind::Chest;
  }
}

std::string_view IconSprite(IconKind kind) {
  for (const IconEntry& entry : kIcons)
    if (entry.kind == kind) return entry.sprite;
  return {};
}

void RegisterKitSprites(engine::SpriteRegistry& registry) {
  for (const IconEntry& entry : kIcons) registry.Register(std::string(entry.sprite), entry.draw);
  registry.Register(std::string(kCrossSprite), DrawCross);
  registry.Register(std::string(kAdSprite), DrawAd);
  registry.Register(std::string(kWheelFaceSprite), DrawWheelFace);
  registry.Register(std::string(kStarOffSprite), DrawStarOff);
  registry.Register(std::string(kMailClosedSprite), DrawMailClosed);
  registry.Register(std::string(kMailOpenSprite), DrawMailOpen);
}

}  // namespace game::kit
