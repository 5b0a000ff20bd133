#pragma once
// The level screen's pause popup: while it shows the board takes no taps; it
// continues the level, leaves it for Home or restarts it. Leaving or
// restarting takes one life and sends the level failure, once per showing
// however often its buttons are pressed while an interstitial plays.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupPause final : public engine::Component {
 public:
  /// Seconds (real time) after a close before taps reach the board again.
  static constexpr float kUnblockDelay = 0.2f;

  /// The popup's visible root: its own object.
  engine::Ref<engine::GameObject> popupGO;
  /// The hint offer, hidden once the hint has been opened.
  engine::Ref<engine::GameObject> hintGO;

  /// Shown.
  bool IsShown() const;
  void Continue();
  /// The countdown runs again and the popup hides; both play blocks lift 0.2 s later.
  void Close();
  void BackHome();
  void Retry();
  /// The hint offer: hides the popup only.
  void CloseHint();

  void OnEnable() override;

 private:
  /// Books the leaving of the level once per showing; false when already booked.
  bool TakeExit();

  bool leaving_ = false;
};

/// The pause popup laid out from the kit under `parent`, hidden.
PopupPause& BuildPopupPause(engine::Context& context, engine::Transform& parent);

}  // namespace game
