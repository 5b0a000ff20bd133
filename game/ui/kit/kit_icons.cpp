/*
 * Draws the kit's icons as vector shapes and registers them as sprites. Each drawing works in
 * sprite units around the origin, roughly -0.5 to 0.5 with y upward, and paints from back to
 * front, so the order of its calls decides what covers what. One table ties an icon kind to its
 * sprite name, its greyed name and its draw function; registration and name lookup both read that
 * table, which keeps them in step. Rewards and Home's buttons are first mapped to a kind, and the
 * kind then gives the sprite name.
 */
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

// In sprite units, about 6% of an icon's width, whatever the size of the shape it surrounds.
constexpr float kOutline = 0.06f;

// Every filled shape wears the same dark outline.
void Shape(SpriteCanvas& canvas, const std::vector<Vec2>& outline, Color fill) {
  OutlinedShape(canvas, outline, fill, kOutline);
}

void Disc(SpriteCanvas& canvas, Vec2 center, float radius, Color fill) { OutlinedDisc(canvas, center, radius, fill, kOutline); }

std::vector<Vec2> Box(Vec2 min, Vec2 max) { return BoxPoints(min, max); }

void DrawGold(SpriteCanvas& c) {
  // A radius of 0.44 plus the outline's 0.06 comes to 0.5, the edge of the sprite.
  Disc(c, {0, 0}, 0.44f, p::kGoldEdge);
  c.FillCircle({0, 0}, 0.34f, p::kGold);
  c.FillRing({0, 0}, 0.22f, 0.26f, p::kGoldEdge);
  c.FillCircle({-0.14f, 0.16f}, 0.06f, Color::White().WithAlpha(0.7f));
}

// A heart of about `scale` / 0.026 sprite units across, centred near `center`.
std::vector<Vec2> HeartPoints(Vec2 center, float scale) {
  std::vector<Vec2> heart;
  // Stops before 48, as that step would repeat the first point. At scale 0.026 the curve runs 16 *
  // 0.026 = 0.416 to either side and 17 * 0.026 = 0.442 down to its tip, but less far up, which is
  // why DrawLife lifts the centre by 0.05.
  for (int i = 0; i < 48; ++i) {
    const float t = 2 * std::numbers::pi_v<float> * i / 48;
    // Cubing keeps the sign of the sine, so the two halves mirror each other.
    const float x = 16 * std::pow(std::sin(t), 3.f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    heart.push_back(center + Vec2{x * scale, y * scale});
  }
  return heart;
}

void DrawLife(SpriteCanvas& c) {
  Shape(c, HeartPoints({0, 0.05f}, 0.026f), p::kHeart);
  c.FillCircle({-0.16f, 0.2f}, 0.07f, Color::White().WithAlpha(0.6f));
}

void DrawHammer(SpriteCanvas& c) {
  // Handle and head are laid out upright and turned by the same angle about the same point, so
  // they stay joined. Change both angles together.
  Shape(c, Turned(Box({-0.07f, -0.48f}, {0.07f, 0.2f}), -40, {0, 0}), p::kWood);
  Shape(c, Turned(Box({-0.3f, 0.14f}, {0.3f, 0.4f}), -40, {0, 0}), p::kSteelDark);
}

void DrawKey(SpriteCanvas& c) {
  // A ring has no outlined helper here, so a wider ink ring goes under the gold one and shows by
  // 0.03 inside and 0.04 outside.
  c.FillRing({-0.2f, 0.2f}, 0.1f, 0.24f, p::kInk);
  c.FillRing({-0.2f, 0.2f}, 0.13f, 0.2f, p::kGold);
  // The turn carries the shaft's end from (0, -0.5) to about (0.35, -0.35), diagonally away from
  // the ring. The two teeth share the angle and so stay on the shaft.
  Shape(c, Turned(Box({-0.05f, -0.5f}, {0.07f, 0.02f}), 45, {0, 0}), p::kGold);
  Shape(c, Turned(Box({0.02f, -0.42f}, {0.18f, -0.32f}), 45, {0, 0}), p::kGold);
  Shape(c, Turned(Box({0.02f, -0.26f}, {0.14f, -0.17f}), 45, {0, 0}), p::kGold);
}

void DrawScrewHead(SpriteCanvas& c, Vec2 center, float radius) {
  Disc(c, center, radius, p::kSteel);
  // The slot scales with the head (radius 0.3 gives 0.42 by 0.108) and turns about the head's own
  // centre, so a head can be placed anywhere. The outline does not scale.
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
  // The same path is stroked twice: ink at 0.2 under blue at 0.12 leaves an outline of 0.04 on
  // both sides.
  c.StrokePolyline(hook, 0.2f, p::kInk, false);
  c.StrokePolyline(hook, 0.12f, p::kBlue, false);
  // The back of the arrowhead runs from 0.02 to 0.46, so its middle, 0.24, meets the start of the
  // hook at (0.04, 0.24).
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
  // The caps come last to cover the ends of the glass and of the lower sand at 0.36 and -0.36.
  Shape(c, Box({-0.34f, 0.36f}, {0.34f, 0.48f}), p::kWoodDark);
  Shape(c, Box({-0.34f, -0.48f}, {0.34f, -0.36f}), p::kWoodDark);
}

void DrawWood(SpriteCanvas& c) {
  Shape(c, Turned(Box({-0.46f, -0.2f}, {0.46f, 0.2f}), 20, {0, 0}), p::kWood);
  // The grain takes the plank's turn of 20 about the origin; with another angle it would run off
  // the wood.
  c.StrokePolyline(Turned({{-0.36f, 0.06f}, {0.2f, 0.06f}}, 20, {0, 0}), 0.03f, p::kWoodDark, false);
  c.StrokePolyline(Turned({{-0.2f, -0.07f}, {0.34f, -0.07f}}, 20, {0, 0}), 0.03f, p::kWoodDark, false);
  // Only the head's centre is turned, as a list of one point: (0.32, 0) goes to about (0.30,
  // 0.11). The slot keeps its own 30 degrees.
  for (float x : {-0.32f, 0.32f}) DrawScrewHead(c, Turned({{x, 0}}, 20, {0, 0})[0], 0.07f);
}

void DrawChest(SpriteCanvas& c) {
  Shape(c, Box({-0.44f, -0.38f}, {0.44f, 0.08f}), p::kWood);
  Shape(c, {{-0.44f, 0.08f}, {0.44f, 0.08f}, {0.4f, 0.3f}, {0.2f, 0.4f}, {-0.2f, 0.4f}, {-0.4f, 0.3f}}, p::kWoodDark);
  // Covers the seam at 0.08 where lid and box meet, so it has to follow both.
  Shape(c, Box({-0.44f, 0.02f}, {0.44f, 0.12f}), p::kGold);
  Shape(c, Box({-0.09f, -0.14f}, {0.09f, 0.12f}), p::kGold);
}

void DrawCardPack(SpriteCanvas& c) {
  Shape(c, Turned(Box({-0.26f, -0.4f}, {0.26f, 0.36f}), 14, {0, 0}), p::kBlue);
  Shape(c, Turned(Box({-0.26f, -0.38f}, {0.26f, 0.38f}), -8, {0, 0}), p::kPurple);
  Shape(c, StarPoints({-0.03f, 0}, 0.18f, 0.08f), p::kGold);
}

void Ticket(SpriteCanvas& c, Color fill) {
  std::vector<Vec2> ticket = {{-0.46f, -0.26f}, {0.46f, -0.26f}};
  // Going from -90 to -270 passes through -180, so the arc bends into the ticket: (0.46, -0.1),
  // (0.36, 0), (0.46, 0.1). Running to 90 instead would make a bump. The left notch mirrors this
  // by passing through 0.
  for (const Vec2& q : Arc({0.46f, 0}, 0.1f, -90, -270, 8)) ticket.push_back(q);
  ticket.push_back({0.46f, 0.26f});
  ticket.push_back({-0.46f, 0.26f});
  for (const Vec2& q : Arc({-0.46f, 0}, 0.1f, 90, -90, 8)) ticket.push_back(q);
  Shape(c, Turned(ticket, 15, {0, 0}), fill);
  c.StrokePolyline(Turned({{0.16f, -0.2f}, {0.16f, 0.2f}}, 15, {0, 0}), 0.03f, p::kInk, false);
}

void DrawTicket(SpriteCanvas& c) { Ticket(c, p::kAdBadge); }
void DrawSilverTicket(SpriteCanvas& c) { Ticket(c, p::kSteel); }

// The mark of a boost that runs for a time, not a count: an infinity sign on a badge at the foot.
void InfinityBadge(SpriteCanvas& c) {
  Disc(c, {0.26f, -0.3f}, 0.19f, p::kPurple);
  // Each ring's outer radius equals its offset, 0.065, so the two just touch in the middle.
  for (float x : {-0.065f, 0.065f}) c.FillRing({0.26f + x, -0.3f}, 0.03f, 0.065f, Color::White());
}

void DrawUnlimitedLightning(SpriteCanvas& c) {
  DrawLightning(c);
  InfinityBadge(c);
}

void DrawUnlimitedHourglass(SpriteCanvas& c) {
  DrawHourglass(c);
  InfinityBadge(c);
}

void DrawClock(SpriteCanvas& c) {
  Disc(c, {0, 0}, 0.44f, p::kSecondary);
  c.FillCircle({0, 0}, 0.34f, p::kPanel);
  // Steps of 3 mark only the quarters, at 0, 90, 180 and 270 degrees. An arc that starts and ends
  // at one angle is used just to get the point there.
  for (int hour = 0; hour < 12; hour += 3)
    c.FillCircle(Arc({0, 0}, 0.26f, hour * 30.f, hour * 30.f, 1)[0], 0.035f, p::kInk);
  c.StrokePolyline(std::vector<Vec2>{{0, 0.22f}, {0, 0}, {0.15f, -0.08f}}, 0.06f, p::kInk, false);
  c.FillCircle({0, 0}, 0.05f, p::kHeart);
}

void DrawNoAds(SpriteCanvas& c) {
  Shape(c, Box({-0.36f, -0.24f}, {0.36f, 0.24f}), Color::White());
  c.FillPolygon(std::vector<Vec2>{{-0.1f, -0.14f}, {0.16f, 0}, {-0.1f, 0.14f}}, p::kInk);
  c.FillRing({0, 0}, 0.36f, 0.46f, p::kHeart);
  // Drawn without an outline so that it merges with the ring: its ends at 0.4 fall between the
  // ring's radii of 0.36 and 0.46.
  c.FillPolygon(Turned(Box({-0.4f, -0.05f}, {0.4f, 0.05f}), -45, {0, 0}), p::kHeart);
}

// A clipboard of ticked tasks.
void DrawQuest(SpriteCanvas& c) {
  Shape(c, Box({-0.36f, -0.46f}, {0.36f, 0.4f}), p::kWood);
  Shape(c, Box({-0.27f, -0.38f}, {0.27f, 0.3f}), p::kPanel);
  Shape(c, Box({-0.14f, 0.3f}, {0.14f, 0.46f}), p::kSteelDark);
  for (float y : {0.14f, -0.04f, -0.22f}) {
    // The tick is placed relative to its row: for y = 0.14 it goes from 0.14 down to 0.08 and up
    // to 0.21. The lowest row reaches -0.28, still above the page's edge at -0.38.
    c.StrokePolyline(std::vector<Vec2>{{-0.2f, y}, {-0.14f, y - 0.06f}, {-0.04f, y + 0.07f}}, 0.06f, p::kGreen, false);
    c.StrokePolyline(std::vector<Vec2>{{0.02f, y}, {0.2f, y}}, 0.05f, p::kInkSoft, false);
  }
}

// A calendar page with the day's star.
void DrawCalendar(SpriteCanvas& c) {
  Shape(c, Box({-0.42f, -0.42f}, {0.42f, 0.34f}), p::kPanel);
  // Painted over the top of the page, leaving -0.42 to 0.12 free; the star below sits near the
  // middle of that.
  Shape(c, Box({-0.42f, 0.12f}, {0.42f, 0.34f}), p::kHeart);
  for (float x : {-0.2f, 0.2f}) Shape(c, Box({x - 0.05f, 0.24f}, {x + 0.05f, 0.46f}), p::kSteelDark);
  Shape(c, StarPoints({0, -0.14f}, 0.22f, 0.1f), p::kGold);
}

// A crown on a ribbon: the season pass.
void DrawPass(SpriteCanvas& c) {
  Shape(c, {{-0.46f, -0.44f}, {-0.3f, -0.2f}, {0.3f, -0.2f}, {0.46f, -0.44f}, {0.3f, -0.38f}, {-0.3f, -0.38f}},
        p::kPurpleEdge);
  Shape(c, Box({-0.34f, -0.3f}, {0.34f, -0.12f}), p::kPurple);
  Shape(c, {{-0.38f, -0.1f}, {-0.42f, 0.3f}, {-0.18f, 0.08f}, {0, 0.4f}, {0.18f, 0.08f}, {0.42f, 0.3f}, {0.38f, -0.1f}},
        p::kGold);
  for (float x : {-0.18f, 0.f, 0.18f}) c.FillCircle({x, 0.04f}, 0.045f, p::kHeart);
}

// A volcano with lava at its top.
void DrawLava(SpriteCanvas& c) {
  Shape(c, {{-0.48f, -0.44f}, {0.48f, -0.44f}, {0.16f, 0.14f}, {-0.16f, 0.14f}}, p::kWoodDark);
  // The upper edge repeats the cone's rim, -0.16 to 0.16 at 0.14; move the two together.
  Shape(c, {{-0.16f, 0.14f}, {0.16f, 0.14f}, {0.1f, -0.06f}, {0.04f, 0.04f}, {-0.04f, -0.16f}, {-0.1f, 0.02f}},
        p::kAdBadge);
  Shape(c, {{-0.14f, 0.16f}, {-0.2f, 0.34f}, {-0.06f, 0.26f}, {0, 0.48f}, {0.08f, 0.26f}, {0.2f, 0.36f}, {0.14f, 0.16f}},
        p::kHeart);
}

// A safe with its dial.
void DrawVault(SpriteCanvas& c) {
  Shape(c, Box({-0.42f, -0.44f}, {0.42f, 0.4f}), p::kSteelDark);
  Shape(c, Box({-0.32f, -0.34f}, {0.32f, 0.3f}), p::kSteel);
  Disc(c, {0, -0.02f}, 0.17f, p::kGold);
  // Three bars through the centre give six spokes, since half a turn maps a bar onto itself. At
  // 0.22 they reach 0.05 beyond the dial, and the hub drawn next hides their crossing.
  for (float degrees : {0.f, 60.f, 120.f})
    c.StrokePolyline(Turned({{-0.22f, -0.02f}, {0.22f, -0.02f}}, degrees, {0, -0.02f}), 0.05f, p::kInk, false);
  c.FillCircle({0, -0.02f}, 0.07f, p::kGoldEdge);
  for (float x : {-0.3f, 0.3f}) Shape(c, Box({x - 0.05f, -0.5f}, {x + 0.05f, -0.44f}), p::kInk);
}

// A shopping bag with a heart: the event's packs.
void DrawEventPack(SpriteCanvas& c) {
  // The handle goes first so that the bag covers its lower ends.
  c.StrokePolyline(Arc({0, 0.16f}, 0.17f, 0, 180, 12), 0.12f, p::kInk, false);
  c.StrokePolyline(Arc({0, 0.16f}, 0.17f, 0, 180, 12), 0.06f, p::kPurpleEdge, false);
  Shape(c, {{-0.38f, 0.16f}, {0.38f, 0.16f}, {0.42f, -0.46f}, {-0.42f, -0.46f}}, p::kPurple);
  Shape(c, HeartPoints({0, -0.13f}, 0.012f), p::kHeart);
}

// A cup on a stand: the ranks.
void DrawTrophy(SpriteCanvas& c) {
  for (float side : {-1.f, 1.f}) {
    // Both handles start at the top, and the end angle picks the side: 90 to -90 passes through 0
    // and bulges right, 90 to 270 passes through 180 and bulges left. The cup, drawn later, covers
    // their inner ends.
    const std::vector<Vec2> handle = Arc({side * 0.28f, 0.2f}, 0.14f, side > 0 ? 90 : 90, side > 0 ? -90 : 270, 12);
    c.StrokePolyline(handle, 0.12f, p::kInk, false);
    c.StrokePolyline(handle, 0.06f, p::kGoldEdge, false);
  }
  Shape(c, Box({-0.07f, -0.28f}, {0.07f, -0.06f}), p::kGoldEdge);
  Shape(c, Box({-0.26f, -0.46f}, {0.26f, -0.28f}), p::kWoodDark);
  std::vector<Vec2> cup = {{-0.3f, 0.42f}, {0.3f, 0.42f}};
  // The half circle starts at (0.3, 0.12), dips to (0, -0.18) and ends at (-0.3, 0.12). Its lowest
  // part overlaps the stem, which reaches up to -0.06, so no gap shows.
  for (const Vec2& q : Arc({0, 0.12f}, 0.3f, 0, -180, 12)) cup.push_back(q);
  Shape(c, cup, p::kGold);
  Shape(c, StarPoints({0, 0.16f}, 0.12f, 0.05f), Color::White());
}

// A wrapped present with a bow.
void DrawGift(SpriteCanvas& c) {
  Shape(c, {{-0.04f, 0.2f}, {-0.34f, 0.44f}, {-0.3f, 0.2f}}, p::kGold);
  Shape(c, {{0.04f, 0.2f}, {0.34f, 0.44f}, {0.3f, 0.2f}}, p::kGold);
  Shape(c, Box({-0.38f, -0.46f}, {0.38f, 0.06f}), p::kHeart);
  Shape(c, Box({-0.44f, 0.02f}, {0.44f, 0.22f}), p::kHeart);
  // Last, so that one ribbon runs unbroken across both lid and box.
  Shape(c, Box({-0.07f, -0.46f}, {0.07f, 0.22f}), p::kGold);
}

// A golden screw standing on its point, a sparkle at its head: the screw treasure.
void DrawScrewTreasure(SpriteCanvas& c) {
  Shape(c, {{-0.13f, 0.16f}, {0.13f, 0.16f}, {0.13f, -0.28f}, {0, -0.5f}, {-0.13f, -0.28f}}, p::kGold);
  // The threads reach 0.16 while the shaft is 0.13 wide on each side, so they stick out by 0.03
  // like teeth. The lowest ends at -0.27, just above the taper.
  for (float y : {0.06f, -0.08f, -0.22f})
    c.StrokePolyline(std::vector<Vec2>{{-0.16f, y - 0.05f}, {0.16f, y + 0.05f}}, 0.06f, p::kGoldEdge, false);
  Shape(c, {{-0.4f, 0.16f}, {0.4f, 0.16f}, {0.34f, 0.3f}, {0.2f, 0.38f}, {-0.2f, 0.38f}, {-0.34f, 0.3f}}, p::kGold);
  Shape(c, Box({-0.05f, 0.22f}, {0.05f, 0.38f}), p::kGoldEdge);
  Shape(c, StarPoints({0.34f, 0.0f}, 0.16f, 0.06f), Color::White());
}

// A cut gem: the prism treasure.
void DrawPrism(SpriteCanvas& c) {
  const std::vector<Vec2> gem = {{-0.46f, 0.14f}, {-0.24f, 0.38f}, {0.24f, 0.38f}, {0.46f, 0.14f}, {0, -0.46f}};
  Shape(c, gem, p::kBlue);
  c.FillPolygon(std::vector<Vec2>{{-0.24f, 0.38f}, {0.24f, 0.38f}, {0.12f, 0.14f}, {-0.12f, 0.14f}}, p::kGlass);
  c.StrokePolyline(std::vector<Vec2>{{-0.46f, 0.14f}, {0.46f, 0.14f}}, 0.04f, p::kInk, false);
  c.StrokePolyline(std::vector<Vec2>{{-0.12f, 0.14f}, {0, -0.46f}, {0.12f, 0.14f}}, 0.04f, p::kInk, false);
  // The facet has no outline and paints over part of the gem's edge, so the edge is stroked again
  // as a closed line.
  c.StrokePolyline(gem, kOutline, p::kInk, true);
}

// A market stall under a striped awning.
void DrawShop(SpriteCanvas& c) {
  Shape(c, Box({-0.38f, -0.46f}, {0.38f, 0.08f}), p::kWood);
  Shape(c, Box({-0.26f, -0.46f}, {0.26f, -0.08f}), p::kWoodDark);
  std::vector<Vec2> awning = {{-0.46f, 0.1f}, {-0.36f, 0.42f}, {0.36f, 0.42f}, {0.46f, 0.1f}};
  Shape(c, awning, Color::White());
  for (float x : {-0.3f, 0.f, 0.3f})
    c.FillPolygon(std::vector<Vec2>{{x - 0.12f, 0.1f}, {x - 0.08f, 0.42f}, {x + 0.04f, 0.42f}, {x + 0.04f, 0.1f}},
                  p::kHeart);
  // Restores the edge the stripes painted over; it also hides the left stripe's upper corner,
  // which at -0.38 lies just outside the awning's -0.36.
  c.StrokePolyline(awning, kOutline, p::kInk, true);
  Disc(c, {0, -0.02f}, 0.1f, p::kGold);
}

void DrawHome(SpriteCanvas& c) {
  Shape(c, Box({-0.32f, -0.44f}, {0.32f, 0.08f}), p::kPanel);
  Shape(c, {{-0.48f, 0.04f}, {0, 0.46f}, {0.48f, 0.04f}}, p::kHeart);
  Shape(c, Box({-0.1f, -0.44f}, {0.1f, -0.12f}), p::kWood);
}

// A cog with eight teeth.
void DrawSettings(SpriteCanvas& c) {
  std::vector<Vec2> cog;
  for (int tooth = 0; tooth < 8; ++tooth) {
    // A tooth takes 45 degrees: valley, tip, valley. Tooth 0 ends at 22.5, where tooth 1 begins
    // (45 - 22.5), and the last ends at 337.5, which is -22.5 again, so the outline closes. The
    // gap between 10 and 8 degrees makes the flanks slant.
    const float a = tooth * 45.f;
    for (const Vec2& q : Arc({0, 0}, 0.32f, a - 22.5f, a - 10, 2)) cog.push_back(q);
    for (const Vec2& q : Arc({0, 0}, 0.46f, a - 8, a + 8, 2)) cog.push_back(q);
    for (const Vec2& q : Arc({0, 0}, 0.32f, a + 10, a + 22.5f, 2)) cog.push_back(q);
  }
  Shape(c, cog, p::kSteel);
  Disc(c, {0, 0}, 0.14f, p::kSteelDark);
}

// A rocket going up, its flame under it.
void DrawRocket(SpriteCanvas& c) {
  Shape(c, {{-0.14f, -0.3f}, {0.14f, -0.3f}, {0, -0.52f}}, p::kAdBadge);
  // One fin is written for the right side and mirrored by the sign. The inner edges at 0.16 lie
  // under the body, which is drawn after them.
  for (float side : {-1.f, 1.f})
    Shape(c, {{side * 0.16f, 0.02f}, {side * 0.4f, -0.36f}, {side * 0.16f, -0.26f}}, p::kHeart);
  std::vector<Vec2> body = {{0.2f, -0.3f}};
  for (const Vec2& q : Arc({-0.3f, -0.1f}, 0.5f, 0, 65, 8)) body.push_back(q);
  for (const Vec2& q : Arc({0.3f, -0.1f}, 0.5f, 115, 180, 8)) body.push_back(q);
  body.push_back({-0.2f, -0.3f});
  Shape(c, body, Color::White());
  Disc(c, {0, 0.08f}, 0.1f, p::kBlue);
}

// A purple shield with a gem: the VIP pass.
void DrawVip(SpriteCanvas& c) {
  std::vector<Vec2> shield = {{-0.4f, 0.42f}, {0.4f, 0.42f}, {0.4f, 0.04f}};
  // Starts at the last corner listed above, (0.4, 0.04), and ends at (-0.4, 0.04); closing the
  // shape adds the left side.
  for (const Vec2& q : Arc({0, 0.04f}, 0.4f, 0, -180, 14)) shield.push_back(q);
  Shape(c, shield, p::kPurple);
  Shape(c, {{-0.22f, 0.16f}, {-0.1f, 0.3f}, {0.1f, 0.3f}, {0.22f, 0.16f}, {0, -0.16f}}, p::kGold);
}

void DrawStar(SpriteCanvas& c) { Shape(c, StarPoints({0, -0.02f}, 0.5f, 0.22f), p::kGold); }
// Keep the points equal to DrawStar's, so that a star can change between the two without moving.
void DrawStarOff(SpriteCanvas& c) { Shape(c, StarPoints({0, -0.02f}, 0.5f, 0.22f), p::kInset); }

// Eight slices of two colours round a hub, centred on `center`.
void WheelFace(SpriteCanvas& c, Vec2 center, float radius) {
  Disc(c, center, radius, p::kGold);
  // Fills slices 0, 2, 4 and 6, thus 0 to 45 degrees, 90 to 135 and so on. The other four are the
  // gold disc showing through, as is the rim of 0.06 left outside the wedges.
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

// Without the pointer and centred on the origin, unlike the wheel icon, whose centre lies at
// -0.04.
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
  // The flap is drawn before the envelope, whose top edge at 0.1 meets the flap's base.
  Shape(c, {{-0.46f, 0.1f}, {0, 0.46f}, {0.46f, 0.1f}}, p::kInset);
  Shape(c, Box({-0.46f, -0.4f}, {0.46f, 0.1f}), p::kPanel);
  c.StrokePolyline(std::vector<Vec2>{{-0.46f, -0.4f}, {0, -0.08f}, {0.46f, -0.4f}}, kOutline, p::kInk, false);
}

// The names are views of string literals, so they stay valid for the whole run and can be returned
// without a copy.
struct IconEntry {
  IconKind kind;
  std::string_view sprite;
  std::string_view greyed;
  void (*draw)(SpriteCanvas&);
};

// Adjacent literals are joined at compile time, so "gold" gives "kit_icon_gold" and
// "kit_icon_gold_off". The name must therefore be a literal, not a variable.
#define NEMBRIX_ICON(kind, name, draw) {IconKind::kind, "kit_icon_" name, "kit_icon_" name "_off", draw}
constexpr IconEntry kIcons[] = {
    NEMBRIX_ICON(Gold, "gold", DrawGold),
    NEMBRIX_ICON(Life, "life", DrawLife),
    NEMBRIX_ICON(Hammer, "hammer", DrawHammer),
    NEMBRIX_ICON(AddHoleKey, "add_hole_key", DrawKey),
    NEMBRIX_ICON(Unscrew, "unscrew", DrawUnscrew),
    NEMBRIX_ICON(Undo, "undo", DrawUndo),
    NEMBRIX_ICON(Lightning, "lightning", DrawLightning),
    NEMBRIX_ICON(Hourglass, "hourglass", DrawHourglass),
    NEMBRIX_ICON(Wood, "wood", DrawWood),
    NEMBRIX_ICON(Chest, "chest", DrawChest),
    NEMBRIX_ICON(CardPack, "card_pack", DrawCardPack),
    NEMBRIX_ICON(Ticket, "ticket", DrawTicket),
    NEMBRIX_ICON(Star, "star", DrawStar),
    NEMBRIX_ICON(Wheel, "wheel", DrawWheel),
    NEMBRIX_ICON(UnlimitedLightning, "unlimited_lightning", DrawUnlimitedLightning),
    NEMBRIX_ICON(UnlimitedHourglass, "unlimited_hourglass", DrawUnlimitedHourglass),
    NEMBRIX_ICON(SilverTicket, "silver_ticket", DrawSilverTicket),
    NEMBRIX_ICON(Clock, "clock", DrawClock),
    NEMBRIX_ICON(NoAds, "no_ads", DrawNoAds),
    NEMBRIX_ICON(Quest, "quest", DrawQuest),
    NEMBRIX_ICON(Calendar, "calendar", DrawCalendar),
    NEMBRIX_ICON(Pass, "pass", DrawPass),
    NEMBRIX_ICON(Lava, "lava", DrawLava),
    NEMBRIX_ICON(Vault, "vault", DrawVault),
    NEMBRIX_ICON(EventPack, "event_pack", DrawEventPack),
    NEMBRIX_ICON(Trophy, "trophy", DrawTrophy),
    NEMBRIX_ICON(Gift, "gift", DrawGift),
    NEMBRIX_ICON(ScrewTreasure, "screw_treasure", DrawScrewTreasure),
    NEMBRIX_ICON(Prism, "prism", DrawPrism),
    NEMBRIX_ICON(Shop, "shop", DrawShop),
    NEMBRIX_ICON(Home, "home", DrawHome),
    NEMBRIX_ICON(Settings, "settings", DrawSettings),
    NEMBRIX_ICON(Mail, "mail", DrawMailClosed),
    NEMBRIX_ICON(Rocket, "rocket", DrawRocket),
    NEMBRIX_ICON(Vip, "vip", DrawVip),
};
#undef NEMBRIX_ICON

// Returns the first match, or null for a kind without a row; both name lookups turn that null into
// an empty view.
const IconEntry* EntryOf(IconKind kind) {
  for (const IconEntry& entry : kIcons)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

// Home's buttons by name and what each shows.
struct FeatureEntry {
  std::string_view button;
  IconKind icon;
};

// Matched exactly, including case, so renaming a button means changing its row here too.
constexpr FeatureEntry kFeatures[] = {
    {"Spin", IconKind::Wheel},          {"Quest", IconKind::Quest},
    {"Challenge", IconKind::Calendar},  {"Pass", IconKind::Pass},
    {"LavaQuest", IconKind::Lava},      {"Endless", IconKind::Vault},
    {"EventPack", IconKind::EventPack}, {"Leaderboard", IconKind::Trophy},
    {"DailyRewards", IconKind::Gift},   {"ZidudTreasure", IconKind::ScrewTreasure},
    {"SpecialTreasure", IconKind::Prism}, {"Shop", IconKind::Shop},
    {"Home", IconKind::Home},           {"Cards", IconKind::CardPack},
    {"Settings", IconKind::Settings},   {"RemoveAdsPack", IconKind::NoAds},
    {"Mailbox", IconKind::Mail},        {"Vip", IconKind::Vip},
};

// Light greys that keep the drawing's light and dark: a locked thing, readable but plainly off.
Color Greyed(Color color) {
  const float light = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  // Squeezes brightness into 0.35 to 0.85: black gives 0.35, pure red 0.35 + 0.5 * 0.3 = 0.5,
  // white 0.85. Alpha is kept, so soft highlights stay soft.
  const float grey = 0.35f + 0.5f * light;
  return {grey, grey, grey, color.a};
}

// The drawing redrawn triangle by triangle in greys.
engine::SpriteDrawer GreyedDrawer(void (*draw)(SpriteCanvas&)) {
  // Captures the function pointer by value, so the drawer can outlive this call.
  return [draw](SpriteCanvas& canvas) {
    SpriteCanvas colour;
    draw(colour);
    const engine::Mesh& mesh = colour.mesh();
    // Writing the test as i + 2 keeps it right for an empty mesh, where size - 2 would wrap
    // around. Keeping the triangles in order keeps the layers as they were drawn.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], t = mesh.indices[i + 2];
      const Vec2 triangle[] = {mesh.positions[a], mesh.positions[b], mesh.positions[t]};
      // One colour per triangle, taken from its first corner; a drawing that blended colours
      // within a triangle would lose the blend here.
      canvas.FillPolygon(triangle, Greyed(mesh.colors[a]));
    }
  };
}

}  // namespace

IconKind RewardIcon(RewardType type) {
  switch (type) {
    case RewardType::COIN: return IconKind::Gold;
    case RewardType::LIVE: return IconKind::Life;
    case RewardType::KEY: return IconKind::AddHoleKey;
    case RewardType::HAMMER: return IconKind::Hammer;
    case RewardType::UNSCREW: return IconKind::Unscrew;
    case RewardType::UNDO: return IconKind::Undo;
    case RewardType::UnlimitedLighting: return IconKind::UnlimitedLightning;
    case RewardType::Lighting: return IconKind::Lightning;
    case RewardType::UnlimitedHourglass: return IconKind::UnlimitedHourglass;
    case RewardType::HourGlass: return IconKind::Hourglass;
    case RewardType::CardCollection: return IconKind::CardPack;
    case RewardType::LEVEL: return IconKind::Star;
    case RewardType::NOADS: return IconKind::NoAds;
    case RewardType::TICKET: return IconKind::Ticket;
    case RewardType::SILVER_TICKET: return IconKind::SilverTicket;
    case RewardType::TIME: return IconKind::Clock;
    // NONE shares the chest with values outside the enum. No default case is given, so a compiler
    // can point out a new reward type that lacks an icon.
    case RewardType::NONE: break;
  }
  return IconKind::Chest;
}

std::string_view IconSprite(IconKind kind) {
  const IconEntry* entry = EntryOf(kind);
  return entry ? entry->sprite : std::string_view{};
}

std::string_view IconSpriteGreyed(IconKind kind) {
  const IconEntry* entry = EntryOf(kind);
  return entry ? entry->greyed : std::string_view{};
}

// An unknown name gives no icon instead of a substitute, and AddIconButton accepts that by leaving
// the picture out.
std::optional<IconKind> FeatureIcon(std::string_view button) {
  for (const FeatureEntry& feature : kFeatures)
    if (feature.button == button) return feature.icon;
  return std::nullopt;
}

void RegisterKitSprites(engine::SpriteRegistry& registry) {
  for (const IconEntry& entry : kIcons) {
    registry.Register(std::string(entry.sprite), entry.draw);
    // The grey version is derived from the same draw function, so changing a drawing changes both.
    registry.Register(std::string(entry.greyed), GreyedDrawer(entry.draw));
  }
  // These are registered by name alone, without a row in the table, so they get no greyed version
  // here.
  registry.Register(std::string(kCrossSprite), DrawCross);
  registry.Register(std::string(kAdSprite), DrawAd);
  registry.Register(std::string(kWheelFaceSprite), DrawWheelFace);
  registry.Register(std::string(kStarOffSprite), DrawStarOff);
  registry.Register(std::string(kMailClosedSprite), DrawMailClosed);
  registry.Register(std::string(kMailOpenSprite), DrawMailOpen);
}

}  // namespace game::kit
