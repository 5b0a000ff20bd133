#include "engine/animation/skeleton_player.h"

#include <functional>

#include "engine/render/sprite_canvas.h"

namespace engine {

void SkeletonPlayer::Step(float dt) {
  state.Update(dt);
  state.Apply(skeleton);
}

float SkeletonPlayer::Duration(std::string_view animation) const {
  const SkeletonAnimationDef* def = skeleton.data().FindAnimation(animation);
  return def ? def->duration : 0;
}

Color SkeletonPlayer::SkinColor(std::string_view skin) {
  // Placeholder figures only need to tell skins apart.
  static constexpr Color kColors[] = {Color::FromRgb(0xC98F4E), Color::FromRgb(0x00BEFF), Color::FromRgb(0xE5484D),
                                      Color::FromRgb(0xF2C230), Color::FromRgb(0xFFD23F), Color::FromRgb(0xC9CED6)};
  return kColors[std::hash<std::string_view>{}(skin) % std::size(kColors)];
}

namespace {
constexpr Color kJointColor = Color::FromRgb(0x8E5A2B);
}  // namespace

Mesh SkeletonPlayer::BuildFigure(float scale) const {
  SpriteCanvas canvas;
  const Color color = SkinColor(skeleton.skin());
  for (const Bone& bone : skeleton.bones()) {
    const Vec2 joint = bone.worldPosition() * scale;
    const Vec2 tip = bone.world.Apply({bone.def->length, 0}) * scale;
    const Vec2 along = tip - joint;
    const Vec2 side = Vec2{-along.y, along.x}.Normalized() * (0.12f * along.Length());
    const Vec2 band[3] = {joint + side, tip, joint - side};
    canvas.FillPolygon(band, color);
    canvas.FillCircle(joint, 0.1f * std::max(along.Length(), 10 * scale), kJointColor);
  }
  return canvas.TakeMesh();
}

}  // namespace engine
