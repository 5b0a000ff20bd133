/*
 * Supplies a rectangle as one four-point outline, mapping each corner into the body's frame, so
 * rotation, scale and skew end up in the points.
 */
#include "engine/physics/box_collider2d.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, Shapes& out) const {
  const Vec2 h = size_ * 0.5f, o = offset();
  out.polygons.push_back({toBody.Apply(o + Vec2{-h.x, -h.y}), toBody.Apply(o + Vec2{h.x, -h.y}),
                          toBody.Apply(o + Vec2{h.x, h.y}), toBody.Apply(o + Vec2{-h.x, h.y})});
}

}  // namespace engine
