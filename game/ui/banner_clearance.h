#pragma once
// Keeps bottom-anchored pieces of a screen clear of the banner ad: every frame
// the measured banner height lifts them from where the layout put them, and
// they settle back once the banner is gone.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/math.h"
#include "engine/fwd.h"

namespace game {

class BannerClearance final : public engine::Component {
 public:
  /// Lifts `rect` from its present place, at once and from then on.
  void Lift(engine::RectTransform& rect);
  /// The lift now applied.
  float lift() const { return lift_; }

  void LateUpdate() override;

 private:
  struct Lifted {
    engine::Ref<engine::RectTransform> rect;
    engine::Vec2 layoutPosition;
  };
  void Follow();
  void PlaceAll() const;

  std::vector<Lifted> lifted_;
  float lift_ = 0;
};

}  // namespace game
