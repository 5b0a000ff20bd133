#pragma once
// An image drawn only outside the area its mask marks: the overlay of a
// tutorial with a hole where the player must tap. Its material is its own
// copy with the stencil comparison "not equal" (6); the mask above it keeps
// what lies outside its rect, and touches pass through the hole.

#include "engine/ui/ui_image.h"

namespace game {

class CutOut final : public engine::UiImage {
 public:
  /// The stencil comparison "not equal".
  static constexpr float kStencilNotEqual = 6;

  void Awake() override;
};

}  // namespace game
