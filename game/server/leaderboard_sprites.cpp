/*
 * Draws the three place medals and supplies their sprite names. One table feeds both the name list
 * that rows index by place and the registration of the drawing callbacks, so names and pictures
 * stay matched.
 */
#include "game/server/leaderboard_sprites.h"

#include "engine/render/sprite_registry.h"
#include "game/ui/kit/kit_shapes.h"
#include "game/ui/kit/kit_style.h"

namespace game {
namespace {

struct PlaceMedal {
  const char* sprite;
  engine::Color face, rim;
};

// The order is the place order: the element at index 0 is place 1.
constexpr PlaceMedal kMedals[] = {
    {"leaderboard_place_1", engine::Color::FromRgb(0xF2C230), engine::Color::FromRgb(0xB8860B)},
    {"leaderboard_place_2", engine::Color::FromRgb(0xD7DCE3), engine::Color::FromRgb(0x8A929E)},
    {"leaderboard_place_3", engine::Color::FromRgb(0xD98C4A), engine::Color::FromRgb(0x8E5A2B)},
};

// A round medal on two ribbon tails.
void DrawMedal(engine::SpriteCanvas& c, const PlaceMedal& medal) {
  // The ribbons come first so that the disc covers their inner ends: those lie at y 0 to 0.05,
  // within the disc's span of -0.48 to 0.24.
  constexpr float kOutline = 0.06f;
  kit::OutlinedShape(c, std::vector<engine::Vec2>{{-0.3f, 0.48f}, {-0.08f, 0.48f}, {0.06f, 0.05f}, {-0.14f, 0.0f}},
                     kit::palette::kSecondary, kOutline);
  kit::OutlinedShape(c, std::vector<engine::Vec2>{{0.08f, 0.48f}, {0.3f, 0.48f}, {0.14f, 0.0f}, {-0.06f, 0.05f}},
                     kit::palette::kClose, kOutline);
  kit::OutlinedDisc(c, {0, -0.12f}, 0.36f, medal.rim, kOutline);
  c.FillCircle({0, -0.12f}, 0.27f, medal.face);
  c.FillCircle({-0.1f, -0.02f}, 0.06f, engine::Color::White().WithAlpha(0.6f));
}

}  // namespace

std::vector<std::string> LeaderboardPlaceSprites() {
  // The empty first entry shifts the medals by one, so place 1 finds its sprite at index 1.
  std::vector<std::string> sprites{""};
  for (const PlaceMedal& medal : kMedals) sprites.emplace_back(medal.sprite);
  return sprites;
}

void RegisterLeaderboardSprites(engine::SpriteRegistry& registry) {
  // Each callback holds its own copy of the medal and does not depend on the loop variable.
  for (const PlaceMedal& medal : kMedals)
    registry.Register(medal.sprite, [medal](engine::SpriteCanvas& c) { DrawMedal(c, medal); });
}

}  // namespace game
