/*
 * Advances a skeleton's tracks and turns its pose into a single mesh. Step must run before
 * BuildFigure for a figure to show the new time, since BuildFigure only reads the bones as they
 * stand. The skeleton's current skin picks which attachments appear, or the colour of the bands
 * when the data has none.
 */
#include "engine/animation/skeleton_player.h"

#include <functional>

#include "engine/render/sprite_canvas.h"
#include "engine/render/sprite_registry.h"

namespace engine {

void SkeletonPlayer::Step(float dt) {
  // Tracks move first; the other order would pose the skeleton one step behind them.
  state.Update(dt);
  state.Apply(skeleton);
}

const Bone* SkeletonPlayer::FindPosedBone(std::string_view name) const {
  for (const Bone& bone : skeleton.bones())
    if (bone.def->name == name) return &bone;
  return nullptr;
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

namespace {

// Appends `sprite` mapped by `map`.
void AppendPlaced(Mesh& figure, const Mesh& sprite, const Affine2& map) {
  // Sprite indices count from the sprite's own first vertex, so they shift by what the figure held
  // before: after 4 vertices, index 0 becomes 4.
  const auto first = static_cast<std::uint32_t>(figure.positions.size());
  for (std::size_t i = 0; i < sprite.positions.size(); ++i)
    figure.AddVertex(map.Apply(sprite.positions[i]), sprite.colors[i]);
  for (std::size_t i = 0; i + 2 < sprite.indices.size(); i += 3)
    figure.AddTriangle(first + sprite.indices[i], first + sprite.indices[i + 1], first + sprite.indices[i + 2]);
}

}  // namespace

Mesh SkeletonPlayer::BuildFigure(float scale, SpriteRegistry& sprites) const {
  const SkeletonData& data = skeleton.data();
  if (!data.attachments.empty()) {
    Mesh figure;
    const Affine2 toFigure = Affine2::Trs({0, 0}, 0, {scale, scale});
    for (const AttachmentDef& part : data.attachments) {
      if (!part.skin.empty() && part.skin != skeleton.skin()) continue;
      const Bone* bone = FindPosedBone(part.bone);
      const Sprite* sprite = bone ? sprites.Find(part.sprite) : nullptr;
      // A part with an unknown bone or sprite is left out and the others still draw.
      if (!sprite) continue;
      // Applied right to left: placement on the bone, the bone's pose, then the figure's scale.
      AppendPlaced(figure, sprite->mesh, toFigure * bone->world * Affine2::Trs(part.position, part.rotation, part.scale));
    }
    return figure;
  }
  SpriteCanvas canvas;
  const Color color = SkinColor(skeleton.skin());
  for (const Bone& bone : skeleton.bones()) {
    const Vec2 joint = bone.worldPosition() * scale;
    const Vec2 tip = bone.world.Apply({bone.def->length, 0}) * scale;
    const Vec2 along = tip - joint;
    // Half the band's width at the joint is 12% of its length: 4.8 for a length of 40.
    const Vec2 side = Vec2{-along.y, along.x}.Normalized() * (0.12f * along.Length());
    const Vec2 band[3] = {joint + side, tip, joint - side};
    canvas.FillPolygon(band, color);
    // Short bones keep a visible dot: at scale 1 a length of 5 gives radius 1, not 0.5.
    canvas.FillCircle(joint, 0.1f * std::max(along.Length(), 10 * scale), kJointColor);
  }
  return canvas.TakeMesh();
}

}  // namespace engine
