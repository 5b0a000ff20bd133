/*
 * Steps a skeleton player by scaled game time, draws its figure with the object's transform and
 * tint, and finds bones in the world.
 */
#include "engine/animation/skeleton_animation.h"

#include "engine/core/context.h"

namespace engine {

std::optional<Vec2> SkeletonAnimation::BoneWorldPosition(std::string_view bone) {
  const Bone* found = player_.skeleton.FindBone(bone);
  if (!found) return std::nullopt;
  // Uses the same unitScale as Draw, so the point matches the drawn figure.
  return transform().TransformPoint(found->worldPosition() * unitScale);
}

void SkeletonAnimation::Update() { player_.Step(context().time.deltaTime * timeScale); }

void SkeletonAnimation::Draw(DrawContext& draw) {
  draw.DrawMesh(player_.BuildFigure(unitScale, draw.sprites()), transform().World(), ColorTransform::Tint(materialColor()));
}

}  // namespace engine
