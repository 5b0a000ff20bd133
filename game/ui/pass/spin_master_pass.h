#pragma once
// The pass's spin wheel: eight slices of gold and boosters at the lucky
// spin's odds. The prize is drawn, granted and saved as the wheel starts, so
// closing the app during the turn keeps it; one spin is free, the next is
// paid by a rewarded ad.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/progression/bonus_items.h"

namespace engine {
class Random;
}

namespace game {

/// One drawn prize: the slice it lands on and what it gives.
struct SpinPrize {
  std::int32_t segment = 0;
  RewardType kind = RewardType::COIN;
  std::int32_t amount = 0;
};

/// Slices, each 45 degrees.
inline constexpr std::int32_t kSpinSegments = 8;

/// The prize of draw `r` (0 to 99) and coin `side` (0 or 1, which of a prize's two slices).
SpinPrize SpinPrizeOf(std::int32_t r, std::int32_t side);
/// Draws a prize: 15 gold 25 %, 30 gold 15 %, 300 gold 10 %, undo 25 %, key 10 %, unscrew 15 %.
SpinPrize DrawSpinPrize(engine::Random& random);
/// The prize a slice shows.
SpinPrize SegmentPrize(std::int32_t segment);

class SpinMasterPass final : public engine::Component {
 public:
  /// The wheel that turns.
  engine::Ref<engine::RectTransform> spinTrans;
  /// The slice won.
  std::int32_t result = 0;
  /// The prize panel with the prize's picture and amount.
  engine::Ref<engine::GameObject> obj_rewardPanel;
  engine::Ref<engine::UiImage> img_reward;
  engine::Ref<engine::UiText> txt_reward;
  engine::Ref<engine::GameObject> obj_button_close;
  /// The last gold prize (a booster prize leaves it).
  std::int32_t thuongGold = 0;
  engine::Ref<engine::GameObject> obj_btnSpin;
  engine::Ref<engine::GameObject> obj_btnSpin_ads;
  /// A spin was paid by an ad.
  bool spinAds = false;
  /// Cleared each time the wheel shows.
  bool masterPass = false;

  /// Shows the wheel.
  void Show();
  void Btn_spin();
  void Btn_spinAds();
  /// The prize panel's button: the wheel closes and offers the ad spin next.
  void Btn_closeDone();
  void Btn_close();
  /// The wheel's angle for the slice, with `offset` degrees: fifteen turns plus the slice's centre.
  static float FinalAngle(std::int32_t segment, float offset);

 private:
  void Spin();
  void ChooseResult();
  engine::Routine ie_showReward();
};

/// The wheel, hidden, over `parent`.
SpinMasterPass& BuildSpinMasterPass(engine::Context& context, engine::Transform& parent);

}  // namespace game
