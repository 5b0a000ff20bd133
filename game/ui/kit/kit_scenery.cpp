/*
 * Paints a valley and a wooden sign from plain shapes, and lays a sprite behind a parent's other
 * children. RegisterScenerySprites hands the two draw functions to the registry under their sprite
 * names, and AddScenery makes an image that refers to a sprite by name. The painting keeps no
 * state: later shapes cover earlier ones, so the order of calls in the draw functions is the order
 * of depth, back to front.
 */
#include "game/ui/kit/kit_scenery.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_shapes.h"
#include "game/ui/kit/kit_style.h"

namespace game::kit {
namespace {

using engine::Color;
using engine::SpriteCanvas;
using engine::Vec2;

// Half the valley's extent, in sprite units; the fixed coordinates in DrawValley are chosen for
// these edges and do not follow a change here.
constexpr float kHalfWidth = 1.8f, kHalfHeight = 3.2f;

// The land under a wavy line at `height`, down to the bottom edge: a box up to the troughs and the
// strip of swells over it (a thin strip leaves no sliver at the edges as a tall concave outline may).
void Land(SpriteCanvas& c, float height, float swell, float waves, float phase, Color color) {
  // The sine never takes the line below this height. For a height of -0.35 and a swell of 0.14 the
  // troughs lie at -0.49 and the crests at -0.21.
  const float troughs = height - swell;
  // The box reaches 0.01 into the strip so that no seam shows between the two shapes.
  c.FillRect({-kHalfWidth, -kHalfHeight}, {kHalfWidth, troughs + 0.01f}, color);
  // The outline starts along the bottom from right to left, so the wave points, added from left to
  // right, close it without crossing.
  std::vector<Vec2> strip{{kHalfWidth, troughs}, {-kHalfWidth, troughs}};
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    const float x = -kHalfWidth + 2 * kHalfWidth * i / kSteps;
    strip.push_back({x, height + swell * std::sin(waves * x + phase)});
  }
  c.FillPolygon(strip, color);
}

// Three puffs sit on a rect that fills the gaps between them and flattens the underside; every
// offset scales with size around the given point.
void Cloud(SpriteCanvas& c, Vec2 at, float size) {
  const Color white = palette::kTextLight.WithAlpha(0.92f);
  c.FillCircle(at + Vec2{-0.3f, 0} * size, 0.22f * size, white);
  c.FillCircle(at + Vec2{0, 0.1f} * size, 0.3f * size, white);
  c.FillCircle(at + Vec2{0.32f, 0} * size, 0.2f * size, white);
  c.FillRect(at + Vec2{-0.3f, -0.2f} * size, at + Vec2{0.32f, 0} * size, white);
}

// The trunk rises to 0.3 of the size while the crown begins at 0.2, so the two overlap and no gap
// opens at any size. The smaller, lighter disc, up and to the left, reads as the lit side.
void Tree(SpriteCanvas& c, Vec2 foot, float size) {
  c.FillRect(foot + Vec2{-0.04f, 0} * size, foot + Vec2{0.04f, 0.3f} * size, palette::kWoodDark);
  c.FillCircle(foot + Vec2{0, 0.42f} * size, 0.22f * size, Color::FromRgb(0x3F8A3A));
  c.FillCircle(foot + Vec2{-0.05f, 0.48f} * size, 0.15f * size, Color::FromRgb(0x55A64B));
}

// The road: wide at the bottom edge, narrowing as it winds up to the hills.
std::vector<Vec2> Road() {
  std::vector<Vec2> left, right;
  constexpr int kSteps = 10;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const float y = -kHalfHeight + t * 2.95f;
    // The bend fades out with height, so the road sways near the viewer and ends on the centre
    // line. Its half width shrinks from 0.55 to 0.05 over the same climb.
    const float middle = 0.35f * std::sin(t * 5.5f) * (1 - t);
    const float half = 0.5f * (1 - t) + 0.05f;
    left.push_back({middle - half, y});
    right.push_back({middle + half, y});
  }
  std::vector<Vec2> outline(right.begin(), right.end());
  // The left edge is added in reverse, from top to bottom, so that the outline runs once round the
  // road instead of crossing itself.
  outline.insert(outline.end(), left.rbegin(), left.rend());
  return outline;
}

void DrawValley(SpriteCanvas& c) {
  // The sky in three bands, lightest at the horizon.
  c.FillRect({-kHalfWidth, 1.7f}, {kHalfWidth, kHalfHeight}, Color::FromRgb(0x5DB4E8));
  c.FillRect({-kHalfWidth, 0.6f}, {kHalfWidth, 1.7f}, Color::FromRgb(0x82C8EF));
  c.FillRect({-kHalfWidth, -0.6f}, {kHalfWidth, 0.6f}, Color::FromRgb(0xB2E0F4));
  c.FillCircle({1.05f, 2.3f}, 0.42f, Color::FromRgb(0xFFE08A));
  c.FillCircle({1.05f, 2.3f}, 0.33f, Color::FromRgb(0xFFF1C2));
  Cloud(c, {-1.0f, 2.05f}, 1);
  Cloud(c, {0.75f, 1.15f}, 0.7f);
  const Vec2 mountains[] = {{kHalfWidth, -0.6f}, {-kHalfWidth, -0.6f}, {-kHalfWidth, 0.25f}, {-1.15f, 0.95f},
                            {-0.65f, 0.4f},      {-0.1f, 1.2f},        {0.5f, 0.45f},        {1.15f, 1.0f},
                            {kHalfWidth, 0.35f}};
  c.FillPolygon(mountains, Color::FromRgb(0x8FB0D3));
  // These peaks repeat three points of the mountain outline above, so a moved summit has to be
  // changed in both places.
  for (const Vec2 peak : {Vec2{-1.15f, 0.95f}, Vec2{-0.1f, 1.2f}, Vec2{1.15f, 1.0f}}) {
    const Vec2 cap[] = {peak, peak + Vec2{0.16f, -0.17f}, peak + Vec2{-0.16f, -0.17f}};
    c.FillPolygon(cap, Color::FromRgb(0xEEF6FB));
  }
  // The far hills never dip below -0.49, which hides the straight lower edge of the sky and the
  // mountains at -0.6.
  Land(c, -0.35f, 0.14f, 2.1f, 0.4f, Color::FromRgb(0x94D27C));
  Land(c, -1.7f, 0.22f, 1.6f, 2.2f, Color::FromRgb(0x74BF5F));
  const auto road = Road();
  c.FillPolygon(road, Color::FromRgb(0xEBD3A0));
  c.StrokePolyline(road, 0.035f, Color::FromRgb(0xC9A86E), true);
  // The trees come last, to stand in front of the land and the road. Those with feet near -0.5 are
  // drawn smaller than those near -2, which gives the depth.
  Tree(c, {-1.35f, -0.55f}, 1);
  Tree(c, {-0.95f, -0.45f}, 0.7f);
  Tree(c, {1.3f, -0.6f}, 0.9f);
  Tree(c, {-1.45f, -2.2f}, 1.5f);
  Tree(c, {1.4f, -2.0f}, 1.3f);
}

void DrawSign(SpriteCanvas& c) {
  constexpr Vec2 kMin{-1.5f, -0.6f}, kMax{1.5f, 0.6f};
  // The dark rect is 0.05 larger on each side and drawn first, so what stays visible of it is the
  // board's outline.
  c.FillRoundedRect(kMin - Vec2{0.05f, 0.05f}, kMax + Vec2{0.05f, 0.05f}, 0.2f, palette::kInk);
  c.FillRoundedRect(kMin, kMax, 0.16f, palette::kWood);
  c.FillRoundedRect({kMin.x + 0.08f, 0.25f}, {kMax.x - 0.08f, kMax.y - 0.08f}, 0.1f, palette::kWoodLight);
  // Both grain lines stay below the light strip, which starts at 0.25, and end short of the screws
  // at the sides.
  for (const float y : {-0.25f, 0.05f}) {
    const Vec2 grain[] = {{kMin.x + 0.35f, y}, {kMax.x - 0.5f, y + 0.04f}};
    c.StrokePolyline(grain, 0.03f, palette::kWoodDark, false);
  }
  // One screw goes in each corner, 0.2 in from the board's edges, at x of -1.3 or 1.3 and y of
  // -0.4 or 0.4.
  for (const float x : {kMin.x + 0.2f, kMax.x - 0.2f})
    for (const float y : {kMin.y + 0.2f, kMax.y - 0.2f}) {
      OutlinedDisc(c, {x, y}, 0.09f, palette::kSteel, 0.03f);
      const Vec2 slot[] = {{x - 0.06f, y - 0.03f}, {x + 0.06f, y + 0.03f}};
      c.StrokePolyline(slot, 0.025f, palette::kSteelDark, false);
    }
}

}  // namespace

void RegisterScenerySprites(engine::SpriteRegistry& registry) {
  registry.Register(std::string(kValleySprite), DrawValley);
  registry.Register(std::string(kSignSprite), DrawSign);
}

engine::UiImage& AddScenery(engine::Context& context, engine::Transform& parent, std::string_view sprite) {
  engine::RectTransform& rect = AddStretched(context, "Scenery", parent);
  // A new child would otherwise come after those the parent already has and cover them. Of two
  // sceneries in one parent, the one added later lies further back.
  rect.transform().SetAsFirstSibling();
  auto& image = rect.gameObject().AddComponent<engine::UiImage>(std::string(sprite));
  image.raycastTarget = false;
  return image;
}

}  // namespace game::kit
