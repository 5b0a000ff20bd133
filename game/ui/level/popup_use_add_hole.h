#pragma once
// The prompt shown when the player taps an ad hole while holding an extra-hole
// booster: use one, or leave it. The board stays blocked and the countdown
// paused while it is up.

#include "engine/core/component.h"
#include "engine/fwd.h"

namespace game {

class PopupUseAddHole final : public engine::Component {
 public:
  /// Shows the prompt.
  void Open();
  void Btn_useBooster();
  void Btn_noThanks();

 private:
  void Hide();
};

/// Lays the prompt out, hidden, under `parent`.
PopupUseAddHole& BuildPopupUseAddHole(engine::Context& context, engine::Transform& parent);

}  // namespace game
