#pragma once
// The speech bubble beside a home-screen event button: shows a nudge, points
// away from the screen's nearer edge, and hides itself 5 s later.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class AlertHomeEventUI final : public engine::Component {
 public:
  static constexpr float kShownSeconds = 5;
  static constexpr float kGrowSeconds = 0.4f;

  engine::Ref<engine::UiText> lblAlert;

  /// Shows `msg`; a bubble shown again starts its 5 s afresh (the earlier timer is cancelled).
  void ShowAlertText(std::string msg);
  /// A tap on the bubble: the click sound, and hidden.
  void HideAlert();

 private:
  engine::Routine IEAutoHide();
  engine::RoutineHandle autoHide_;
};

/// A bubble of `size` under `parent` at `position` (from the parent's right edge), hidden; `tapToHide` lets a
/// tap on it hide it, else touches pass through it to what lies below.
AlertHomeEventUI& BuildAlertBubble(engine::Context& context, engine::Transform& parent, engine::Vec2 position,
                                   engine::Vec2 size, bool tapToHide);

}  // namespace game
