#pragma once
// The woods of the last won level joining the pass on Home: "+" and their
// number, wood pictures jumping into Home's pass bar, the bar counting up
// through the tiers they pass, and the badge of rewards to claim.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class PopupPassEndgame final : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// The wood pictures that fly.
  std::vector<engine::Ref<engine::RectTransform>> flyWoods;
  /// Where they jump to: Home's pass button.
  engine::Ref<engine::Transform> endPos;
  /// "+" and the woods, and its fade.
  engine::Ref<engine::UiText> txt_hasWood;
  engine::Ref<engine::CanvasGroup> hasWoodGroup;
  /// Home's pass bar and its badge.
  engine::Ref<engine::UiImage> img_processPass;
  engine::Ref<engine::UiText> txt_countReward;
  engine::Ref<engine::GameObject> obj_notiReward;
  /// The woods before and after the gain, and the woods the tier being filled asks.
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::int32_t requiedWood = 0;

  void OnEnable() override;

 private:
  engine::Routine Active();
  engine::Routine ie_moveWoods();
  engine::Routine ie_off();
  void ie_process();
  void ShowBadge(std::int32_t upToTier);
};

/// The popup, hidden, over `parent`; its woods jump to `passButton`, whose bar and badge it fills.
PopupPassEndgame& BuildPopupPassEndgame(engine::Context& context, engine::Transform& parent);

}  // namespace game
