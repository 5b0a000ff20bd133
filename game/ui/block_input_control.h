#pragma once
// A blocker that lifts itself: every time it is raised it hides again 3 s
// later, so a flow that forgets to lower it cannot lock the screen.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class BlockInputControl final : public engine::Component {
 public:
  /// Seconds of game time the blocker stays up after each raise.
  static constexpr float kLiftSeconds = 3;

  /// The container whose children are popups.
  engine::Ref<engine::Transform> popupCheckTrans;

  /// True when no popup under `popupCheckTrans` is shown; logs the first one that is.
  bool CheckUnBlock() const;

  void OnEnable() override;

 private:
  engine::Routine IELift();
};

}  // namespace game
