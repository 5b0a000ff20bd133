#pragma once
// The lucky spin: an eight-segment wheel turned for the free spin that wins
// earn or for a rewarded ad. A spin is paid when it starts: its prize, the
// use of the free spin or the ad spin's time are written in one save, so a
// second press or a kill while the wheel turns neither pays twice nor loses
// it. After a free spin, closing the wheel offers the super spin. Opened over
// the wood pass screen (a tier's spin), the prize is decided and paid as the
// wheel opens and its close goes back to the pass.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/progression/spin_wheel.h"
#include "game/ui/popups/spin_wheel_view.h"

namespace game {

class LoadPopupHomeManager;

class PopupSpin final : public engine::Component {
 public:
  SpinWheelView wheel;
  /// The segment the last spin stopped on.
  std::int32_t result = 0;
  /// The result panel with its prize and its close button.
  SpinResultPanel rewardPanel;
  /// Gold won by the last spin (0 for a booster).
  std::int32_t thuongGold = 0;
  /// The free spin button, the ad spin button, and the wait until the next ad spin.
  engine::Ref<engine::GameObject> obj_btnSpin;
  engine::Ref<engine::GameObject> obj_btnSpin_ads;
  engine::Ref<engine::GameObject> obj_time_remainAds;
  engine::Ref<engine::UiText> lblTimeRemainAds;
  /// Closing offers the super spin (a free spin was used).
  bool showSuperSpin = false;
  /// The popup's own close button.
  engine::Ref<engine::GameObject> obj_spinClose;
  bool spinning = false;
  /// Opened over the pass screen: the prize was paid on opening.
  bool passMode = false;

  /// The free spin button.
  void Btn_spin();
  /// The ad spin button: a rewarded ad, then the spin.
  void Btn_spinAds();
  /// The result panel's close button.
  void Btn_closeDone();
  /// The popup's close button.
  void Btn_close();

  /// Shows the wheel, ready for the spin that is due.
  void Show();

 private:
  enum class Pay { Free, Ad, Pass };
  void Spin(Pay pay);
  /// The prize by the wheel in force, and the spin's use, saved together.
  void ChooseResult(Pay pay);
  engine::Routine IEButtons();
  void Hide();
  /// Home's waiting free spin is used up by a spin from the pass, with its save.
  void UseHomeFreeSpin();
  /// The result panel's close over the pass: back to the pass, no super spin.
  void CloseToPass();
  /// Input comes back and, after a free spin, the super spin is offered, `delay` seconds on.
  void AfterClose(float delay);

  engine::RoutineHandle buttons_;
  /// A rewarded ad was asked for and has not answered yet.
  bool waitingAd_ = false;
};

/// The lucky spin and the super spin, placed inactive under `parent` and listed in `registry`.
void PlaceSpinPopups(engine::Context& context, engine::Transform& parent, LoadPopupHomeManager& registry);

}  // namespace game
