#pragma once
// The workbench behind the board: a sprite on the camera, under every board
// drawing, sized to the camera's view whenever that changes. It has no
// collider, so a touch on it reaches nothing but the board's own handling.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class BoardBackdrop final : public engine::Component {
 public:
  /// The order in the default layer, under the backboard's.
  static constexpr int kSortingOrder = -100;

  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::SpriteRenderer> bench;

  void LateUpdate() override;

 private:
  float fittedSize_ = 0, fittedAspect_ = 0;
};

/// Puts the workbench behind the board seen by `camera`, and paints the camera's clear in its wood.
BoardBackdrop& AddBoardBackdrop(engine::Context& context, engine::Camera& camera);

}  // namespace game
