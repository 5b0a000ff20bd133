#pragma once
// The starting boosters' effect at the start of a step: the chosen boosters'
// big icons over a dimmer, the lightning popping away and the hourglass
// flying to the clock to add its seconds; and the small hourglasses that
// marked plates send to the clock.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace engine {
class BoxLayoutGroup;
}  // namespace engine

namespace game {

class FXStartWinStreak final : public engine::Component {
 public:
  /// The two big icons, the full-screen dimmer and the row that sets the icons side by side as they appear.
  engine::Ref<engine::GameObject> icon_lightning;
  engine::Ref<engine::GameObject> icon_hourGlass;
  engine::Ref<engine::UiImage> img_bg;
  engine::Ref<engine::BoxLayoutGroup> horizontalLayoutGroup;
  /// The level clock the hourglasses fly to.
  engine::Ref<engine::Transform> trans_clock;
  /// A fixed pool of small hourglasses; the second child of each shows while it flies.
  std::vector<engine::Ref<engine::GameObject>> fxHourGlass;
  /// The "+10s" by the clock.
  engine::Ref<engine::Animator> hourGlassText_animator;

  /// Seconds and sizes of the effect.
  static constexpr float kIconsAlone = 1;
  static constexpr float kDimAlpha = 0.8f;
  static constexpr float kDimSeconds = 0.5f;
  static constexpr float kAfterDim = 0.3f;
  static constexpr float kPop = 0.3f;
  static constexpr float kHold = 1;
  static constexpr float kFlight = 0.7f;
  static constexpr float kAfterArrival = 1.2f;
  static constexpr float kHideAfter = 0.5f;
  static constexpr float kSmallScale = 0.4f;
  static constexpr float kSmallGrow = 0.5f;
  static constexpr float kSmallStay = 1;
  static constexpr const char* kPlusState = "plus_hourGlass";

  /// Seconds from the start of the effect to the board playable again.
  static constexpr float Duration(bool lightning, bool hourGlass) {
    return kIconsAlone + kAfterDim + (lightning ? 2 * kPop : 0) + (hourGlass ? kPop : 0) + kHold +
           (hourGlass ? kPop + kFlight + kAfterArrival : 0);
  }

  /// The start effect; `lightning` asks for the lightning variant (when the lightning was chosen).
  engine::Routine PlayFX(bool lightning);
  /// One small hourglass from a world position to the clock, adding its seconds there.
  engine::Routine PlayFXHourGlass(float x, float y, float z);

 private:
  void FadeDimmer(float alpha);
  engine::Routine FlyToClock(engine::Transform& icon);
};

}  // namespace game
