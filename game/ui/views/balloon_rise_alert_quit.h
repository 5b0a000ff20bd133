#pragma once
// The Jetpack Ride warning inside the lose and quit popups: the points of
// the unfinished stage that the loss would cost.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class BalloonRiseAlertQuit final : public engine::Component {
 public:
  engine::Ref<engine::UiText> lblNumb;

  /// Shows "-" and the points at stake each time the warning shows.
  void OnEnable() override;
};

/// Makes `panel` the Jetpack Ride warning, with `count` as its number.
void AttachBalloonRiseAlertQuit(engine::GameObject& panel, engine::UiText& count);

}  // namespace game
