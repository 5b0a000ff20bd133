#pragma once
// A praise text: one of a set of words pops at the highlight, tilts and
// drifts to alternate sides, then leaves with the highlight.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/tween/tween_manager.h"

namespace game {

class VFX_txt final : public engine::Component {
 public:
  /// The last one made.
  static inline engine::Ref<VFX_txt> ins;

  engine::Ref<engine::Transform> _transform;
  /// The words, played in turn.
  std::vector<engine::Ref<engine::GameObject>> list_text;
  engine::Ref<engine::GameObject> obj_fxHighLight;
  /// The word in use, and the plays so far.
  std::int32_t ran = 0;
  std::int32_t index = 0;
  engine::Vec3 startScale{1, 1, 1};

  /// Degrees a word tilts, how far it drifts, in what time, and when it leaves.
  static constexpr float kTilt = 20;
  static constexpr float kDrift = 200;
  static constexpr float kSeconds = 2;
  static constexpr float kShownSeconds = 1;

  /// Plays the next word.
  void PlayVFX();

 private:
  engine::Tween tween1, tween2;
};

/// Builds the view with its words, hidden, under `parent`, and makes it the instance.
VFX_txt& BuildVFXTxt(engine::Context& context, engine::Transform& parent);

}  // namespace game
