/*
 * Defines the badges in one table and feeds it to two consumers. Registration gives the sprite
 * registry a drawing routine per badge, and the catalogue fill gives the manager each badge's id,
 * name, sprite name and a factory for its large display. The two halves meet only through the
 * sprite name, which both derive from the id.
 */
#include "game/progression/badge_catalogue.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/progression/badge_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;

struct BadgeDef {
  std::int32_t id;
  const char* name;
  Color ribbon, medal, rim;
  /// Points of the star on the medal.
  int points;
};

// Row order becomes catalogue order. Ids must stay unique, since they also form the sprite names.
const BadgeDef kBadges[] = {
    {1, "First Album", Color::FromRgb(0x3D8BE0), Color::FromRgb(0xC98F4E), Color::FromRgb(0x6A3E1C), 4},
    {2, "Collector", Color::FromRgb(0x4CAF50), Color::FromRgb(0xC9CED6), Color::FromRgb(0x6B727D), 5},
    {3, "Curator", Color::FromRgb(0xE5484D), Color::FromRgb(0xF2C230), Color::FromRgb(0xB07A0B), 6},
    {4, "Grand Master", Color::FromRgb(0x8E5BD6), Color::FromRgb(0xFFD23F), Color::FromRgb(0xB8860B), 8},
};

std::string SpriteOf(std::int32_t id) { return "badge_" + std::to_string(id); }

// Vertices alternate between the outer and inner radius, starting with an outer one straight up.
// Four points give 8 vertices, 45 degrees apart.
std::vector<Vec2> Star(int points, float outer, float inner) {
  std::vector<Vec2> outline;
  for (int k = 0; k < points * 2; ++k) {
    const float angle = (90.f + 180.f * static_cast<float>(k) / static_cast<float>(points)) * engine::mathf::kDeg2Rad;
    const float r = k % 2 == 0 ? outer : inner;
    outline.push_back({std::cos(angle) * r, std::sin(angle) * r});
  }
  return outline;
}

// A medal hanging from its two ribbon tails, a star on its face.
void DrawMedal(engine::SpriteCanvas& c, const BadgeDef& def) {
  const Vec2 left[] = {{-0.3f, 0.5f}, {-0.08f, 0.5f}, {0.1f, 0.05f}, {-0.12f, 0.05f}};
  const Vec2 right[] = {{0.08f, 0.5f}, {0.3f, 0.5f}, {0.12f, 0.05f}, {-0.1f, 0.05f}};
  // Painting order matters: the ribbons go first so that the rim covers their lower ends, and the
  // smaller medal circle then leaves a 0.06 wide ring of the rim showing.
  c.FillPolygon(left, def.ribbon);
  c.FillPolygon(right, def.ribbon.WithAlpha(0.85f));
  c.FillCircle({0, -0.12f}, 0.36f, def.rim);
  c.FillCircle({0, -0.12f}, 0.3f, def.medal);
  std::vector<Vec2> star = Star(def.points, 0.2f, 0.09f);
  // The star is built around the origin, so it is moved down to the medal's centre.
  for (Vec2& p : star) p = p + Vec2{0, -0.12f};
  c.FillPolygon(star, Color::White().WithAlpha(0.9f));
}

// The large display of the detail: the medal filling its place.
engine::GameObject& LargeDisplay(engine::Context& context, engine::Transform& parent, std::string sprite) {
  engine::RectTransform& rect = engine::CreateUiElement(context, "Badge", &parent);
  rect.StretchToParent();
  auto& image = rect.gameObject().AddComponent<engine::UiImage>(std::move(sprite));
  image.preserveAspect = true;
  image.raycastTarget = false;
  return rect.gameObject();
}

}  // namespace

void RegisterBadgeSprites(engine::SpriteRegistry& registry) {
  // The drawing routine captures its own copy of the row, so it does not depend on the loop
  // variable.
  for (const BadgeDef& def : kBadges) registry.Register(SpriteOf(def.id), [def](engine::SpriteCanvas& c) { DrawMedal(c, def); });
}

void FillBadgeCatalogue(BadgeManager& manager) {
  // Clearing first makes a repeated call rebuild the list instead of adding each id twice.
  manager.badgeAssetData.clear();
  for (const BadgeDef& def : kBadges) {
    // The factory below captures this string by value because it can run long after the loop's
    // local is gone.
    const std::string sprite = SpriteOf(def.id);
    manager.badgeAssetData.push_back({def.id, def.name, sprite,
                                      [sprite](engine::Context& context, engine::Transform& parent) -> engine::GameObject& {
                                        return LargeDisplay(context, parent, sprite);
                                      }});
  }
}

}  // namespace game
