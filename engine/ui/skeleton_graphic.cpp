/*
 * Steps a skeleton player each frame and draws its figure about the centre of the element's rect.
 */
#include "engine/ui/skeleton_graphic.h"

#include "engine/core/context.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace engine {

std::optional<Vec2> SkeletonGraphic::BoneLocalPosition(std::string_view bone) {
  const Bone* found = player_->skeleton.FindBone(bone);
  if (!found) return std::nullopt;
  // Same centre and scale as in Draw: with unitScale 2, a bone at x 10 lies 20 to the right of the
  // rect's centre.
  return rectTransform().rect().center() + found->worldPosition() * unitScale;
}

void SkeletonGraphic::Update() {
  const Time& time = context().time;
  player_->Step((unscaledTime ? time.unscaledDeltaTime : time.deltaTime) * timeScale);
}

void SkeletonGraphic::Draw(UiPainter& painter) {
  const Vec2 c = rectTransform().rect().center();
  painter.DrawMesh(player_->BuildFigure(unitScale, painter.sprites()), color, Affine2{1, 0, 0, 1, c.x, c.y});
}

}  // namespace engine
