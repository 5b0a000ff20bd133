/*
 * Draws the profile catalogues' pictures in code and registers them under the sprite names the
 * shipped skins carry. Registration walks each skin catalogue in order, and an entry's position
 * picks its tint or pattern, so reordering a catalogue recolours its pictures. The lambdas hold
 * their colours and numbers by value, because the local catalogue lists end with the registration
 * call.
 */
#include "game/server/profile_sprites.h"

#include <array>
#include <cstddef>
#include <vector>

#include "engine/render/sprite_registry.h"
#include "game/core/data_helper.h"
#include "game/ui/kit/kit_style.h"

namespace game {
namespace {

using engine::Color;
using engine::SpriteCanvas;
using engine::Vec2;
namespace p = kit::palette;

constexpr std::array<Color, 6> kTints = {p::kBlue, p::kGreen, p::kPurple, p::kHeart, p::kSand, p::kSteelDark};

// Wraps round the six tints, so index 6 gets the blue of index 0 again.
Color Tint(std::size_t index) { return kTints[index % kTints.size()]; }

// A head and shoulders on a round plate.
void DrawAvatar(SpriteCanvas& c, Color plate) {
  c.FillCircle({0, 0}, 0.5f, plate);
  c.FillCircle({0, 0.12f}, 0.18f, p::kPanel);
  c.FillCircle({0, -0.36f}, 0.3f, p::kPanel);
  // Drawn last: the shoulders reach down to y -0.66, past the plate, and this ring paints the rim
  // back over them.
  c.FillRing({0, 0}, 0.44f, 0.5f, plate);
}

void DrawFrame(SpriteCanvas& c, Color ring, bool pass) {
  c.FillRing({0, 0}, 0.42f, 0.5f, ring);
  // Overlaps the coloured ring from 0.42 to 0.43, so no gap shows between the two.
  c.FillRing({0, 0}, 0.4f, 0.43f, p::kInk);
  if (pass)
    for (float x : {-0.3f, 0.f, 0.3f}) c.FillCircle({x, 0.44f}, 0.07f, p::kGold);
}

// A card of colour with a few light bubbles; each theme has its own pattern of them.
void DrawTheme(SpriteCanvas& c, Color ground, int pattern) {
  const std::array<Vec2, 4> card{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
  c.FillPolygon(card, ground);
  const Color light = Color::FromRgb(0xFFFFFF, 0.35f);
  for (int i = 0; i < 4; ++i) {
    // The factor 3 gives the four bubbles four different heights: pattern 0 yields steps 0, 3, 2,
    // 1 and pattern 1 yields 1, 0, 3, 2.
    const float t = static_cast<float>((i * 3 + pattern) % 4);
    const Vec2 at{-0.36f + 0.24f * static_cast<float>(i), -0.25f + 0.16f * t};
    c.FillCircle(at, 0.07f + 0.03f * static_cast<float>((i + pattern) % 3), light);
  }
}

// A crown; the longer the pass, the more points it has.
void DrawVipIcon(SpriteCanvas& c, int points, Color gem) {
  std::vector<Vec2> crown{{-0.45f, -0.3f}, {0.45f, -0.3f}};
  // Goes right to left from the lower right corner, so the outline does not cross itself. With 2
  // points the peaks fall at x 0.45, 0 and -0.45, with valleys at 0.225 and -0.225. The count must
  // be above zero, as it divides.
  for (int i = points; i >= 0; --i) {
    const float x = -0.45f + 0.9f * static_cast<float>(i) / static_cast<float>(points);
    crown.push_back({x, 0.35f});
    if (i > 0) crown.push_back({x - 0.45f / static_cast<float>(points), 0.02f});
  }
  c.FillPolygon(crown, p::kGold);
  c.StrokePolyline(crown, 0.06f, p::kGoldEdge, true);
  c.FillCircle({0, -0.12f}, 0.1f, gem);
}

}  // namespace

void RegisterProfileSprites(engine::SpriteRegistry& registry) {
  const std::vector<SkinProfile> avatars = ShippedSkins(SkinProfileType::AVATAR);
  for (std::size_t i = 0; i < avatars.size(); ++i) {
    const Color plate = Tint(i);
    registry.Register(avatars[i].skinSpr, [plate](SpriteCanvas& c) { DrawAvatar(c, plate); });
  }
  const std::vector<SkinProfile> frames = ShippedSkins(SkinProfileType::FRAME);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const bool pass = frames[i].isBattlePass;
    const Color ring = pass ? p::kGold : Tint(i);
    registry.Register(frames[i].skinSpr, [ring, pass](SpriteCanvas& c) { DrawFrame(c, ring, pass); });
  }
  const std::vector<SkinProfile> themes = ShippedSkins(SkinProfileType::THEME);
  constexpr std::array<Color, 4> kGrounds = {p::kSand, p::kBlue, p::kGreen, p::kPurple};
  for (std::size_t i = 0; i < themes.size(); ++i) {
    const Color ground = kGrounds[i % kGrounds.size()];
    const int pattern = static_cast<int>(i);
    const auto draw = [ground, pattern](SpriteCanvas& c) { DrawTheme(c, ground, pattern); };
    registry.Register(themes[i].skinSpr, draw);
    registry.Register(themes[i].skinSprUI, draw);
  }
  // Three, seven and thirty days, each crown with one point more; the no-pass entry is never shown.
  const std::array<SpriteName, 4> icons = ShippedVipIcons();
  const Color gems[] = {p::kBlue, p::kGreen, p::kHeart};
  for (int i = 0; i < 3; ++i) {
    const int points = i + 2;
    const Color gem = gems[i];
    registry.Register(icons[static_cast<std::size_t>(i)], [points, gem](SpriteCanvas& c) { DrawVipIcon(c, points, gem); });
  }
}

}  // namespace game
