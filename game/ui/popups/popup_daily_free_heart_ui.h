#pragma once
// The daily free heart: a heart pops in with its time of unlimited lives;
// closing it flies the heart to the lives counter and grants the time.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class PopupDailyFreeHeartUI final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> heartBonusItem;
  engine::Ref<engine::UiText> lblTime;
  /// Where the heart flies on close: the lives counter.
  engine::Ref<engine::RectTransform> targetLive;
  engine::Ref<engine::GameObject> btnClose;
  /// Seconds of the gift.
  std::int32_t bonusTime = 0;

  /// Starts the popup (the home screen has made it active).
  void ShowBonus();
  /// The close button.
  void CloseAction();

 private:
  engine::Routine Close();
};

/// Builds the popup, inactive, under `parent`; the heart flies to `lives`.
PopupDailyFreeHeartUI& BuildPopupDailyFreeHeart(engine::Context& context, engine::Transform& parent,
                                                engine::RectTransform& lives);

}  // namespace game
