#pragma once
// A circle collider.

#include "engine/physics/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  /// Radius in the object's local units (scaled by its largest scale).
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(const Affine2& toBody, Shapes& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
