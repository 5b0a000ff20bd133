/*
 * Turns a sprite name into mesh draws. Draw looks the sprite up, folds tint, material and effects
 * into one colour transform, then draws the frost outline, the shadow and the sprite itself, in
 * that order. An unknown name takes a separate path that ignores tint and effects. Draw and bounds
 * share LocalToWorld, so picture and box agree on flips; the box leaves out shadow and outline.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/render/dissolve_effect.h"
#include "engine/render/frozen_effect.h"
#include "engine/render/renderer_2d.h"

namespace engine {

namespace {

// Stands out wherever a sprite name is wrong.
constexpr Color kMissingSpriteColor = Color::FromRgb(0xFF00FF);

// Shades a sprite the way its material and its effects ask.
ColorTransform SpriteShade(Color tint, const Material* material, const DissolveEffect* dissolve,
                           const FrozenEffect* frozen) {
  if (material) {
    const Color m = material->GetColor(kMaterialColor);
    tint = {tint.r * m.r, tint.g * m.g, tint.b * m.b, tint.a * m.a};
  }
  ColorTransform shade = ColorTransform::Tint(tint);
  // The tint comes first, so glow lightens the already tinted colour: a glow of 2 goes 0.25 * 2,
  // halfway to white.
  if (material && material->HasFloat(kMaterialGlow))
    shade = shade.Then(ColorTransform::TowardRgb(Color::White(), 0.25f * material->GetFloat(kMaterialGlow)));
  if (frozen) shade = shade.Then(ColorTransform::TowardRgb(frozen->iceColor, frozen->frost));
  if (dissolve) {
    // At amount 0.25 the colour moves a quarter of the way to charColor and alpha is multiplied by
    // 0.75; at 1 alpha reaches 0.
    const float t = mathf::Clamp01(dissolve->amount);
    shade = shade.Then(ColorTransform::TowardRgb(dissolve->charColor, t)).Then(ColorTransform::Tint({1, 1, 1, 1 - t}));
  }
  return shade;
}

// A disabled effect counts as absent, so callers need only a null check.
template <class T>
const T* EnabledEffect(const GameObject& go) {
  const T* effect = go.GetComponent<T>();
  return effect && effect->enabled() ? effect : nullptr;
}

}  // namespace

Affine2 SpriteRenderer::LocalToWorld() const {
  // The flip applies before the object's transform, so it mirrors about the sprite's own axes even
  // when the object is turned.
  return transform().World() * Affine2{flipX ? -1.f : 1.f, 0, 0, flipY ? -1.f : 1.f, 0, 0};
}

Bounds2 SpriteRenderer::bounds() {
  const Vec2 origin = transform().position().xy();
  auto* renderer = context().GetSubsystem<Renderer2D>();
  const Sprite* s = renderer ? renderer->sprites().Find(sprite) : nullptr;
  if (!s) return {origin, origin};
  const Affine2 toWorld = LocalToWorld();
  const Vec2 corners[] = {s->bounds.min, {s->bounds.max.x, s->bounds.min.y}, s->bounds.max, {s->bounds.min.x, s->bounds.max.y}};
  // Starts from a real corner, not from zero, so the box never stretches to the world origin. A
  // unit square turned 45 degrees gets a box about 1.41 wide.
  Bounds2 out{toWorld.Apply(corners[0]), toWorld.Apply(corners[0])};
  for (const Vec2 c : corners) {
    const Vec2 p = toWorld.Apply(c);
    out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
    out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
  }
  return out;
}

void SpriteRenderer::Draw(DrawContext& draw) {
  const Sprite* s = draw.sprites().Find(sprite);
  if (!s) {
    draw.WarnOnce("sprite:" + sprite, "No sprite named '" + sprite + "': drawn as a magenta square");
    s = draw.sprites().Find("square");
    if (!s) return;
    const ColorTransform missing = ColorTransform::Solid(kMissingSpriteColor);
    draw.DrawMesh(s->mesh, LocalToWorld() * Affine2::Trs({0, 0}, 0, {0.5f, 0.5f}), missing);
    return;
  }
  const auto* dissolve = EnabledEffect<DissolveEffect>(gameObject());
  const auto* frozen = EnabledEffect<FrozenEffect>(gameObject());
  const ColorTransform shade = SpriteShade(color, material.get(), dissolve, frozen);
  const Affine2 toWorld = LocalToWorld();

  if (frozen && frozen->outlineWidth > 0) {
    // The outline: the sprite in one colour, shifted around itself by the width (any shape, concave too).
    const float alpha = color.a * (dissolve ? 1 - mathf::Clamp01(dissolve->amount) : 1);
    const ColorTransform solid = ColorTransform::Solid(frozen->outlineColor, alpha);
    for (int k = 0; k < 8; ++k) {
      const float angle = k * 45.f * mathf::kDeg2Rad;
      // The shift applies after toWorld, so the width is in world units and ignores the object's
      // scale. With width 0.1, k = 1 shifts by about (0.071, 0.071).
      const Affine2 shift{1, 0, 0, 1, std::cos(angle) * frozen->outlineWidth, std::sin(angle) * frozen->outlineWidth};
      draw.DrawMesh(s->mesh, shift * toWorld, solid);
    }
  }
  if (!s->shadow.empty()) {
    // The shadow keeps its own colours and fades with the sprite: color.a 0.8 at dissolve 0.5
    // gives 0.4.
    const float alpha = color.a * (dissolve ? 1 - mathf::Clamp01(dissolve->amount) : 1);
    const Affine2 shift{1, 0, 0, 1, shadowOffset.x, shadowOffset.y};
    draw.DrawMesh(s->shadow, shift * toWorld, ColorTransform::Tint(Color::White().WithAlpha(alpha)));
  }
  draw.DrawMesh(s->mesh, toWorld, shade);
}

}  // namespace engine
