#pragma once
// The calendar's reward preview: the reward group of one progress reward
// and a close button. The calendar pays its rewards itself, so the panel
// has no claim button of its own.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupChallengeReward final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj_btnClose;
  /// A claim button, where a caller gives the panel one.
  engine::Ref<engine::GameObject> obj_btnClaim;
  /// One reward group per progress reward.
  std::vector<engine::Ref<engine::GameObject>> rewardFollowDay;

  /// Shows group `index` alone.
  void ShowRewards(std::int32_t index);
  /// Preview mode shows the close button and hides the claim button; otherwise the other way round.
  void SetXemTruoc(bool xemTruoc);
  void Btn_close();
};

/// The preview panel, inactive under `parent`, with one group per progress reward.
PopupChallengeReward& BuildPopupChallengeReward(engine::Context& context, engine::Transform& parent);

}  // namespace game
