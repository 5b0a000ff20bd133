#pragma once
// Grows or shrinks its element's rect to the size its content prefers, on the
// axes it fits: a text to its lines, a layout group's element to what its
// children need. It sizes the rect in the layout pass, before the element's
// own groups place anything, and a parent group lays the element out at that
// size. The rect's pivot stays where it is, so a top pivot grows downwards.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/fwd.h"

namespace engine {

/// How one axis is sized.
enum class FitMode {
  /// Left as the rect has it.
  Unconstrained,
  /// The content's preferred length.
  PreferredSize,
};

class ContentSizeFitter final : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  /// The size the rect takes: the content's preferred length on the fitted axes, the rect's on the others.
  Vec2 FittedSize();
  /// Sizes the rect now (the layout pass calls it while the fitter is enabled).
  void Fit();
};

}  // namespace engine
