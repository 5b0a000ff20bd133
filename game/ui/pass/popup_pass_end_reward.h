#pragma once
// The pass season's end: a notice, then the bank for a pass owner at the last
// tier, then a summary of the unclaimed rewards granted. The pass manager pays
// the whole end and starts the new season in one save when the notice is
// passed; this popup shows what was paid.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/progression/pass/pass_data.h"

namespace game {

struct PassSeasonEnd;

/// One counter of the summary.
class RewardEndPass final : public engine::Component {
 public:
  RewardPass kind = RewardPass::gold;
  /// The amount gathered for its kind.
  std::int32_t count = 0;
  engine::Ref<engine::UiText> txt_value;
};

class PopupPassEndReward final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> popupUnclaimed;
  engine::Ref<engine::GameObject> obj_bank;
  engine::Ref<engine::GameObject> obj_notiEnd;
  /// The summary's columns of three counters each.
  std::vector<engine::Ref<engine::Transform>> columns;
  engine::Ref<engine::GameObject> obj_btnClosePopupUnclaimed;
  /// The counters in the summary's order: gold, live, hammer, key, undo, unscrew, skin, spin, lightning,
  /// hourglass, lightning_infinity, hourglass_infinity.
  std::vector<engine::Ref<RewardEndPass>> counters;
  std::int32_t countReward = 0;
  engine::Ref<engine::GameObject> textClaim;
  std::vector<engine::Ref<engine::Transform>> transforms;
  /// The gold granted for unclaimed rewards and the bank's gold.
  std::int32_t goldUnclaim = 0;
  std::int32_t masterPassBank = 0;
  engine::Ref<engine::GameObject> obj_buttonCloseBank;
  engine::Ref<engine::RectTransform> obj_gold;
  engine::Ref<engine::UiText> txt_goldBank;

  void Btn_continueEndPass();
  void Btn_closeBank();
  void Btn_claimRewardUnclaimed();
  /// Fills the summary with what the end paid.
  void CheckUnclaimedReward(const PassSeasonEnd& paid);
  /// Places one counter when it gathered something.
  void CheckReward(RewardEndPass& counter);

  void OnEnable() override;

 private:
  void NhetVaoCot(RewardEndPass& counter);
  /// After the bank: the summary, or the popup closes.
  void AfterBank();
  engine::Routine ie_animBank();
  engine::Routine ie_showRewards();
};

/// The summary counters' order.
inline constexpr RewardPass kEndPassCounterOrder[] = {
    RewardPass::gold,    RewardPass::live, RewardPass::hammer,    RewardPass::key,
    RewardPass::undo,    RewardPass::unscrew, RewardPass::skin,   RewardPass::spin,
    RewardPass::lightning, RewardPass::hourglass, RewardPass::lightning_infinity, RewardPass::hourglass_infinity,
};

/// The popup, hidden, over `parent`.
PopupPassEndReward& BuildPopupPassEndReward(engine::Context& context, engine::Transform& parent);

}  // namespace game
