#pragma once
// The Jetpack Ride's join flow: the start popup, whose button joins, and the
// info popup, whose close starts the season and opens the ladder. Both are
// made afresh from the home popup controller's templates each time they show.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/ui/popups/singleton_popup.h"

namespace game {

/// The start popup's shell.
class PopupSystemBalloonRiseStart final : public XEOPlugins::SingletonPopup<PopupSystemBalloonRiseStart> {};

/// The start popup's content: the season's countdown and the join button.
class PopupBalloonRiseStart final : public engine::Component {
 public:
  engine::Ref<engine::UiText> lblTime;

  void Update() override;
  /// Joins: the status is Joinning until the info popup closes.
  void StartAction();
  void CloseAction();

 private:
  double updateTime_ = 1;
};

/// The info popup's shell; its close is the join's last step.
class PopupSystemBalloonRiseInfo final : public XEOPlugins::SingletonPopup<PopupSystemBalloonRiseInfo> {
 public:
  /// Closes; while joining, starts the season and opens the ladder.
  void ClosePopup();
};

/// Registers the two templates with the home popup controller.
void AddBalloonRiseTemplates(XEOPlugins::HomePopupController& home);
/// Makes the start popup from its template and shows it; false when it cannot be made.
bool ShowBalloonRiseStart(engine::Context& context);
/// Makes the info popup from its template and shows it; false when it cannot be made.
bool ShowBalloonRiseInfo(engine::Context& context);

}  // namespace game
