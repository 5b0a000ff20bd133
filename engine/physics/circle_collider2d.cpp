#include "engine/physics/circle_collider2d.h"

#include <algorithm>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, Shapes& out) const {
  // A circle stays a circle: it takes the larger of the two scales.
  const float scale = std::max(Vec2{toBody.a, toBody.b}.Length(), Vec2{toBody.c, toBody.d}.Length());
  out.circles.push_back({toBody.Apply(offset()), radius_ * scale});
}

}  // namespace engine
