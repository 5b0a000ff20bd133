#pragma once
// The daily reward ladder of the login tab: a free 50 gold once a day, then
// steps taken in order, gold for a rewarded ad or a free booster.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupDailyReward final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj_button1, obj_done1;
  std::vector<engine::Ref<engine::GameObject>> obj_buttons, obj_dones, obj_dots, obj_locks;
  /// The login tab's dot, which the ladder sets too.
  engine::Ref<engine::GameObject> obj_dailyRewardNoti;
  /// Told after each claim: Home's dots and gold follow.
  std::function<void(std::int32_t gold)> onClaimed;

  /// Each step's look from the step reached today.
  void SetUp();
  void Btn_claim1();
  void Btn_claimFree();
  /// Plays the step's ad; a press while it runs does nothing.
  void Btn_claimAds();
  void OnEnable() override { SetUp(); }

 private:
  bool adRunning_ = false;
};

PopupDailyReward& BuildPopupDailyReward(engine::Context& context, engine::Transform& content);

}  // namespace game
