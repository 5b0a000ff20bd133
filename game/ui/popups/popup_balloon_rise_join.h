#pragma once
// The Jetpack Ride's join flow: the start popup, whose button joins, and the
// info popup, whose close starts the season and opens the ladder.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class HomeButtonBalloonRise;

class PopupBalloonRiseStart final : public engine::Component {
 public:
  engine::Ref<engine::UiText> lblTime;
  engine::Ref<HomeButtonBalloonRise> button;

  void Update() override;
  /// Joins: the status is Joinning until the info popup closes.
  void StartAction();

 private:
  double updateTime_ = 1;
};

class PopupSystemBalloonRiseInfo final : public engine::Component {
 public:
  engine::Ref<HomeButtonBalloonRise> button;

  /// Closes; while joining, starts the season and opens the ladder.
  void ClosePopup();
};

PopupBalloonRiseStart& BuildPopupBalloonRiseStart(engine::Context& context, engine::Transform& parent);
PopupSystemBalloonRiseInfo& BuildPopupBalloonRiseInfo(engine::Context& context, engine::Transform& parent);

}  // namespace game
