#pragma once
// The super spin: a second wheel with larger prizes, turned once the player
// buys it. Its prize is granted and saved when it starts to turn.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "game/ui/popups/spin_wheel_view.h"

namespace game {

class PopupSuperSpin final : public engine::Component {
 public:
  SpinWheelView wheel;
  std::int32_t result = 0;
  /// The result panel with its prize and its close button.
  SpinResultPanel rewardPanel;
  std::int32_t thuongGold = 0;
  /// The buy-and-spin button.
  engine::Ref<engine::GameObject> obj_btnSpin;
  bool spinning = false;

  /// Buys the super spin; the purchase's success popup, once closed, starts it.
  void Btn_spin();
  /// Turns the wheel: the prize is granted and saved at once.
  void Spin();
  /// The result panel's close button.
  void Btn_closeDone();
  void Btn_close();

  void OnEnable() override;
};

/// The super spin's frame, inactive under `parent`.
PopupSuperSpin& BuildPopupSuperSpin(engine::Context& context, engine::Transform& parent);

}  // namespace game
