/*
 * Draws the card faces, the card back and the packs as vector shapes, and registers each drawing
 * under a string name. A face starts from its card index: dividing by kCardsPerCategory gives the
 * category, which picks the ground and the motif function, and the remainder gives the place,
 * which picks the accent and is passed to the motif as `v` to vary its shape. The catalogue adds
 * the rating that colours the frame. The name functions at the end build the same strings that
 * registration uses, so screens can find the sprites by them.
 */
#include "game/ui/cards/card_sprites.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/sprite_registry.h"
#include "game/progression/card_catalogue.h"
#include "game/ui/kit/kit_shapes.h"
#include "game/ui/kit/kit_style.h"

namespace game {
namespace {

using engine::Color;
using engine::SpriteCanvas;
using engine::Vec2;
namespace p = kit::palette;

constexpr float kOutline = 0.045f;
// The card: 0.72 wide and 1 high; the motif sits in its upper part, the name band below is the view's.
constexpr Vec2 kCardMin{-0.36f, -0.5f};
constexpr Vec2 kCardMax{0.36f, 0.5f};
// Close to the middle of the ground DrawFace paints, which runs from y -0.22 to 0.44 and so
// centres on 0.11.
constexpr Vec2 kMotif{0, 0.1f};

// One colour for each place in a category, so two cards of a category never look alike.
constexpr std::array<Color, kCardsPerCategory> kAccents = {
    Color::FromRgb(0xE5484D), Color::FromRgb(0xF08A24), Color::FromRgb(0xF2C230),
    Color::FromRgb(0x4CB944), Color::FromRgb(0x2BB3A6), Color::FromRgb(0x3D8BE0),
    Color::FromRgb(0x8E5BD6), Color::FromRgb(0xE86BB0), Color::FromRgb(0xFFD54A)};

// Each category's ground.
constexpr std::array<Color, kCardCategories> kGrounds = {
    Color::FromRgb(0xD9DEE6), Color::FromRgb(0xF3DDB8), Color::FromRgb(0xCFE3F5), Color::FromRgb(0xE9D2B0),
    Color::FromRgb(0xFBE7A8), Color::FromRgb(0xE4D6F2), Color::FromRgb(0x2F3A66), Color::FromRgb(0x1E2A4D),
    Color::FromRgb(0x141B33), Color::FromRgb(0xB8E6F2), Color::FromRgb(0xCDEFC4), Color::FromRgb(0xFCE0D4),
    Color::FromRgb(0xBFE3FF), Color::FromRgb(0x9FD8F0), Color::FromRgb(0xF6D7E8)};

// The frame tells the rating at a glance: steel, green, blue, purple, gold.
constexpr std::array<Color, kStarTiers> kFrames = {Color::FromRgb(0x9AA3AF), Color::FromRgb(0x4CB944),
                                                   Color::FromRgb(0x3D8BE0), Color::FromRgb(0x8E5BD6),
                                                   Color::FromRgb(0xF2C230)};

Vec2 Polar(float degrees, float radius) {
  const float a = degrees * std::numbers::pi_v<float> / 180;
  return {std::cos(a) * radius, std::sin(a) * radius};
}

void Shape(SpriteCanvas& c, const std::vector<Vec2>& outline, Color fill) {
  kit::OutlinedShape(c, outline, fill, kOutline);
}

void Disc(SpriteCanvas& c, Vec2 at, float radius, Color fill) { kit::OutlinedDisc(c, at, radius, fill, kOutline); }

// An ellipse of `steps` points, turned by `turn` degrees round its centre.
std::vector<Vec2> Ring(Vec2 at, float rx, float ry, int steps, float turn = 0) {
  std::vector<Vec2> points;
  for (int i = 0; i < steps; ++i) {
    const Vec2 q = Polar(turn + 360.f * i / steps, 1);
    points.push_back(at + Vec2{q.x * rx, q.y * ry});
  }
  return points;
}

// `points` turned by `degrees` about the origin, then moved by `by`.
std::vector<Vec2> Moved(std::vector<Vec2> points, Vec2 by, float degrees = 0) {
  // Shifting first works because the turn is then made about `by`, where the old origin has gone.
  for (Vec2& q : points) q = q + by;
  return kit::Turned(std::move(points), degrees, by);
}

std::vector<Vec2> Box(Vec2 min, Vec2 max) { return kit::BoxPoints(min, max); }

// ---- The fifteen motifs, each drawn at kMotif in the card's accent ----

void Screw(SpriteCanvas& c, int v, Color a) {
  Shape(c, Box(kMotif + Vec2{-0.05f, -0.26f}, kMotif + Vec2{0.05f, 0}), p::kSteelDark);
  Disc(c, kMotif + Vec2{0, 0.04f}, 0.17f, a);
  const Vec2 head = kMotif + Vec2{0, 0.04f};
  const float turn = 20.f * static_cast<float>(v);
  c.StrokePolyline(Moved({{-0.11f, 0}, {0.11f, 0}}, head, turn), 0.05f, p::kInk, false);
  // The slot pattern goes by v % 3: 0 is a single slot, 1 a cross, 2 a cross with a dot in the
  // middle.
  if (v % 3 >= 1) c.StrokePolyline(Moved({{0, -0.11f}, {0, 0.11f}}, head, turn), 0.05f, p::kInk, false);
  if (v % 3 == 2) c.FillCircle(head, 0.04f, p::kInk);
}

void Gear(SpriteCanvas& c, int v, Color a) {
  const int teeth = 6 + v % 5;
  std::vector<Vec2> gear;
  for (int i = 0; i < teeth * 2; ++i) {
    const float r = i % 2 ? 0.17f : 0.23f;
    // Each step adds two points at one radius, making a flat tooth or a flat gap. With six teeth a
    // step is 30 degrees, and the shift of 90 / 6 = 15 makes the first tooth run from -15 to 15.
    gear.push_back(kMotif + Polar(180.f * i / teeth - 90.f / teeth, r));
    gear.push_back(kMotif + Polar(180.f * (i + 1) / teeth - 90.f / teeth, r));
  }
  Shape(c, gear, a);
  // The hole is painted, not cut, in the ground of category 1, which is Gear's index in kMotifs;
  // moving it in that table means changing this index too. Nut does the same with 2.
  Disc(c, kMotif, 0.07f, kGrounds[1]);
}

void Nut(SpriteCanvas& c, int v, Color a) {
  Shape(c, Ring(kMotif, 0.22f, 0.22f, v % 2 ? 4 : 6, 7.f * static_cast<float>(v)), a);
  Disc(c, kMotif, 0.09f, kGrounds[2]);
  c.FillRing(kMotif, 0.1f, 0.12f, p::kInk.WithAlpha(0.4f));
}

void Plank(SpriteCanvas& c, int v, Color a) {
  const float tilt = -20.f + 5.f * static_cast<float>(v);
  Shape(c, Moved(Box({-0.26f, -0.08f}, {0.26f, 0.08f}), kMotif, tilt), Color::Lerp(p::kWood, a, 0.35f));
  c.StrokePolyline(Moved({{-0.16f, 0.02f}, {0.18f, 0.02f}}, kMotif, tilt), 0.02f, p::kWoodDark, false);
  for (float x : {-0.19f, 0.19f}) Disc(c, Moved({{x, 0}}, kMotif, tilt)[0], 0.04f, p::kSteel);
}

void Key(SpriteCanvas& c, int v, Color a) {
  const Vec2 ring = kMotif + Vec2{-0.12f, 0.08f};
  // The ink ring reaches 0.015 further on each side than the accent ring over it, which gives this
  // part the outline that Shape gives the others.
  c.FillRing(ring, 0.06f, 0.12f, p::kInk);
  c.FillRing(ring, 0.075f, 0.105f, a);
  Shape(c, Moved(Box({0, -0.035f}, {0.3f, 0.035f}), ring, -35), a);
  for (int t = 0; t <= v % 3; ++t)
    Shape(c, Moved(Box({0.2f - 0.07f * t, -0.1f}, {0.25f - 0.07f * t, -0.03f}), ring, -35), a);
}

void Hammer(SpriteCanvas& c, int v, Color a) {
  const float tilt = -30.f + 4.f * static_cast<float>(v);
  Shape(c, Moved(Box({-0.035f, -0.26f}, {0.035f, 0.1f}), kMotif, tilt), p::kWood);
  Shape(c, Moved(Box({-0.16f, 0.08f}, {0.16f, 0.2f}), kMotif, tilt), a);
}

void Spark(SpriteCanvas& c, int v, Color a) {
  const std::vector<Vec2> bolt = {{0.06f, 0.26f},   {-0.14f, -0.02f}, {-0.01f, -0.02f},
                                  {-0.08f, -0.26f}, {0.15f, 0.05f},   {0.02f, 0.05f}};
  Shape(c, Moved(bolt, kMotif, -6.f * static_cast<float>(v % 4)), a);
  if (v >= 6) Shape(c, Moved(bolt, kMotif + Vec2{0.16f, 0.06f}, 10), Color::Lerp(a, Color::White(), 0.4f));
}

void Stars(SpriteCanvas& c, int v, Color a) {
  // v % 3 sets the depth of the points and v % 4 the number of small stars; the pair repeats only
  // after 12, so the nine places all differ in shape.
  Shape(c, kit::StarPoints(kMotif, 0.24f, 0.1f + 0.01f * static_cast<float>(v % 3)), a);
  for (int i = 0; i < v % 4; ++i)
    Shape(c, kit::StarPoints(kMotif + Polar(30.f + 90.f * i, 0.27f), 0.05f, 0.02f), p::kGlass);
}

void Planet(SpriteCanvas& c, int v, Color a) {
  Disc(c, kMotif, 0.16f, a);
  c.FillCircle(kMotif + Vec2{-0.05f, 0.05f}, 0.04f, Color::White().WithAlpha(0.4f));
  if (v % 2 == 1 || v == 8) {
    c.StrokePolyline(Moved(Ring({0, 0}, 0.27f, 0.07f, 32), kMotif, 15.f * static_cast<float>(v % 3)), 0.03f,
                     Color::Lerp(a, Color::White(), 0.5f), true);
  }
}

void Fish(SpriteCanvas& c, int v, Color a) {
  const Vec2 body = kMotif + Vec2{-0.03f, 0};
  // The tail's tip lies 0.12 from the body's centre, inside its 0.18 half-width, so the body drawn
  // next hides the joint.
  Shape(c, {body + Vec2{0.12f, 0}, body + Vec2{0.28f, 0.12f}, body + Vec2{0.28f, -0.12f}}, a);
  Shape(c, Ring(body, 0.18f, 0.11f + 0.01f * static_cast<float>(v % 3), 28), a);
  Disc(c, body + Vec2{-0.09f, 0.03f}, 0.025f, Color::White());
  c.StrokePolyline(std::vector<Vec2>{body + Vec2{0, 0.09f}, body + Vec2{0.03f, 0}, body + Vec2{0, -0.09f}}, 0.02f,
                   p::kInk, false);
}

void Flower(SpriteCanvas& c, int v, Color a) {
  c.StrokePolyline(std::vector<Vec2>{kMotif, kMotif + Vec2{0, -0.28f}}, 0.04f, p::kPrimaryEdge, false);
  const int petals = 5 + v % 3;
  for (int i = 0; i < petals; ++i) Disc(c, kMotif + Polar(90.f + 360.f * i / petals, 0.11f), 0.07f, a);
  Disc(c, kMotif, 0.06f, p::kGold);
}

void Fruit(SpriteCanvas& c, int v, Color a) {
  Disc(c, kMotif + Vec2{0, -0.03f}, 0.17f + 0.01f * static_cast<float>(v % 2), a);
  c.StrokePolyline(std::vector<Vec2>{kMotif + Vec2{0, 0.13f}, kMotif + Vec2{0.03f, 0.22f}}, 0.03f, p::kWoodDark, false);
  // The leaf's ellipse is set off from the origin, so the 25-degree turn swings it about its stem
  // end, not its middle.
  Shape(c, Moved(Ring({0.06f, 0}, 0.07f, 0.03f, 12), kMotif + Vec2{0.04f, 0.19f}, 25), p::kPrimary);
  c.FillCircle(kMotif + Vec2{-0.06f, 0.03f}, 0.035f, Color::White().WithAlpha(0.5f));
}

void House(SpriteCanvas& c, int v, Color a) {
  // Raises the wall top and the roof together, by 0 to 0.06, so the roof stays seated on the wall.
  const float high = 0.02f * static_cast<float>(v % 4);
  Shape(c, Box(kMotif + Vec2{-0.17f, -0.22f}, kMotif + Vec2{0.17f, 0.04f + high}), p::kPanel);
  Shape(c, {kMotif + Vec2{-0.23f, 0.04f + high}, kMotif + Vec2{0.23f, 0.04f + high}, kMotif + Vec2{0, 0.24f + high}},
        a);
  Shape(c, Box(kMotif + Vec2{-0.05f, -0.22f}, kMotif + Vec2{0.05f, -0.06f}), p::kWoodDark);
}

void Boat(SpriteCanvas& c, int v, Color a) {
  Shape(c,
        {kMotif + Vec2{-0.26f, -0.1f}, kMotif + Vec2{0.26f, -0.1f}, kMotif + Vec2{0.18f, -0.22f},
         kMotif + Vec2{-0.18f, -0.22f}},
        p::kWoodDark);
  c.StrokePolyline(std::vector<Vec2>{kMotif + Vec2{0, -0.1f}, kMotif + Vec2{0, 0.26f}}, 0.03f, p::kInk, false);
  Shape(c, {kMotif + Vec2{0.02f, 0.24f}, kMotif + Vec2{0.02f, -0.06f}, kMotif + Vec2{0.2f + 0.01f * v, -0.06f}}, a);
  if (v >= 4)
    Shape(c, {kMotif + Vec2{-0.02f, 0.18f}, kMotif + Vec2{-0.02f, -0.06f}, kMotif + Vec2{-0.16f, -0.06f}}, p::kPanel);
}

void Crown(SpriteCanvas& c, int v, Color a) {
  // This counts the gaps, not the tips: 3 gives four tips at x 0.22, 0.073, -0.073 and -0.22, with
  // a valley halfway between neighbours.
  const int points = 3 + v % 3;
  std::vector<Vec2> crown = {kMotif + Vec2{-0.22f, -0.14f}, kMotif + Vec2{0.22f, -0.14f}};
  // The base ran left to right, so the teeth go right to left to keep the outline from crossing
  // itself; the last tip has no valley after it.
  for (int i = points; i >= 0; --i) {
    const float x = -0.22f + 0.44f * static_cast<float>(i) / static_cast<float>(points);
    crown.push_back(kMotif + Vec2{x, 0.16f});
    if (i > 0) crown.push_back(kMotif + Vec2{x - 0.22f / static_cast<float>(points), 0.02f});
  }
  Shape(c, crown, a);
  // The gems take the three accents after the card's own, wrapping at nine, so none repeats the
  // crown's entry: place 8 uses 0, 1 and 2.
  for (int i = 0; i < 3; ++i) Disc(c, kMotif + Vec2{-0.12f + 0.12f * i, -0.06f}, 0.03f, kAccents[(v + i + 1) % 9]);
}

using Motif = void (*)(SpriteCanvas&, int, Color);
// Indexed by category, in the same order as kGrounds.
constexpr std::array<Motif, kCardCategories> kMotifs = {Screw,  Gear, Nut,    Plank, Key,   Hammer, Spark, Stars,
                                                        Planet, Fish, Flower, Fruit, House, Boat,   Crown};

// Card 12, with nine to a category, is category 1 and place 3: a gear of nine teeth in the fourth
// accent.
void DrawFace(SpriteCanvas& c, std::int32_t card) {
  const std::int32_t category = card / kCardsPerCategory;
  const std::int32_t place = card % kCardsPerCategory;
  const Card_data* info = LocalCardCatalogue().GetCardInfoNoSprite(card);
  // A card the catalogue lacks is framed as one star. The rating is used as an index, so it must
  // lie between 1 and kStarTiers.
  const Color frame = kFrames[(info ? info->star : 1) - 1];
  c.FillRoundedRect(kCardMin, kCardMax, 0.07f, p::kInk);
  c.FillRoundedRect(kCardMin + Vec2{0.02f, 0.02f}, kCardMax - Vec2{0.02f, 0.02f}, 0.06f, frame);
  // The ground stops at y -0.22, leaving the lowest 0.28 of the height in the frame's colour;
  // AddCardView lays its name band over that same 28 %.
  c.FillRoundedRect({-0.31f, -0.22f}, {0.31f, 0.44f}, 0.05f, kGrounds[category]);
  // A light from the top-left corner.
  c.FillCircle({-0.18f, 0.3f}, 0.1f, Color::White().WithAlpha(0.12f));
  kMotifs[category](c, place, kAccents[place]);
}

void DrawBack(SpriteCanvas& c) {
  c.FillRoundedRect(kCardMin, kCardMax, 0.07f, p::kInk);
  c.FillRoundedRect(kCardMin + Vec2{0.02f, 0.02f}, kCardMax - Vec2{0.02f, 0.02f}, 0.06f, p::kPurple);
  c.FillRoundedFrame({-0.29f, -0.43f}, {0.29f, 0.43f}, 0.05f, 0.025f, p::kGold);
  Shape(c, kit::StarPoints({0, 0}, 0.2f, 0.09f), p::kGold);
}

struct PackSkin {
  std::string_view name;
  Color body;
};

// Registration and CardPackSprite both walk this table, so a new skin needs only a row here. The
// brown row must stay, as unknown skins fall back to it.
constexpr PackSkin kPackSkins[] = {{"brown", Color::FromRgb(0xA86B3C)},
                                   {"green", Color::FromRgb(0x4CB944)},
                                   {"blue", Color::FromRgb(0x3D8BE0)},
                                   {"pink", Color::FromRgb(0xE86BB0)},
                                   {"red", Color::FromRgb(0xE5484D)}};

void DrawPack(SpriteCanvas& c, Color body) {
  // The corners go from the lower left round to the upper right, and the zigzag then carries on
  // leftwards from x 0.34 to -0.34, ending above the first corner.
  std::vector<Vec2> pack = {{-0.34f, -0.5f}, {0.34f, -0.5f}, {0.34f, 0.42f}};
  // The torn edge along the top.
  for (int i = 0; i <= 8; ++i) pack.push_back({0.34f - 0.085f * i, i % 2 ? 0.5f : 0.44f});
  Shape(c, pack, body);
  c.FillRect({-0.34f, 0.3f}, {0.34f, 0.36f}, Color::White().WithAlpha(0.35f));
  Shape(c, Moved(Box({-0.13f, -0.2f}, {0.13f, 0.16f}), {0.04f, -0.04f}, 12), p::kPanel);
  Shape(c, Moved(Box({-0.13f, -0.2f}, {0.13f, 0.16f}), {-0.04f, -0.02f}, -8), p::kPanel);
  Shape(c, kit::StarPoints({-0.03f, -0.03f}, 0.1f, 0.045f), p::kGold);
  c.FillRect({-0.3f, -0.44f}, {-0.24f, 0.26f}, Color::White().WithAlpha(0.18f));
}

}  // namespace

std::string CardFaceSprite(std::int32_t card) { return "card_face_" + std::to_string(card); }

std::string CategorySprite(std::int32_t category) {
  // Takes the category's last place: category 2 gives 2 * 9 + 9 - 1 = 26.
  return CardFaceSprite(category * kCardsPerCategory + kCardsPerCategory - 1);
}

std::string CardPackSprite(std::string_view skin) {
  for (const PackSkin& known : kPackSkins)
    if (known.name == skin) return "card_pack_" + std::string(skin);
  return "card_pack_brown";
}

void RegisterCardSprites(engine::SpriteRegistry& registry) {
  // The index is captured by value, so each drawing keeps its own card after the loop has moved
  // on.
  for (std::int32_t card = 0; card < kCollectionCardCount; ++card)
    registry.Register(CardFaceSprite(card), [card](SpriteCanvas& c) { DrawFace(c, card); });
  registry.Register(std::string(kCardBackSprite), DrawBack);
  for (const PackSkin& skin : kPackSkins)
    registry.Register("card_pack_" + std::string(skin.name),
                      [body = skin.body](SpriteCanvas& c) { DrawPack(c, body); });
}

}  // namespace game
