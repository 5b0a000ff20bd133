#pragma once
// The win popup: closes a won level. It shows the gold of the level and the
// player's screw character, scales the level's pass wood and treasure scores
// by its difficulty, shows the progress toward the next new element, and
// pays once: Continue, or the bonus (a rewarded ad times the needle's
// multiplier) on special levels. In the daily challenge it pays nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/tween/tween_manager.h"

namespace game {

class PopupWin final : public engine::Component {
 public:
  /// Gold of a warning level.
  static constexpr std::int32_t kWarningReward = 20;
  /// Levels of progress shown toward a new element.
  static constexpr std::int32_t kNewItemSpan = 15;

  // Children, set by the builder.
  engine::Ref<engine::SkeletonGraphic> zidudAnim;
  engine::Ref<engine::GameObject> popupGO;
  engine::Ref<engine::UiText> txt_reward, txt_reward_2, txt_rewardBonus;
  engine::Ref<engine::GameObject> obj_btns_default, obj_btns_default_hard, obj_btns_challenge;
  engine::Ref<engine::Transform> titleTrans;
  /// Where the title comes to rest (its y, on the panel's header).
  float titleRestY = 0;
  engine::Ref<engine::GameObject> obj_newItem;
  engine::Ref<engine::UiImage> img_progressNewItem;
  engine::Ref<engine::UiText> txt_progress;
  /// One picture per entry of levelHasNew.
  std::vector<engine::Ref<engine::GameObject>> newItems;
  /// The level indexes of the new elements.
  std::vector<std::int32_t> levelHasNew = {26, 41, 61, 81, 101, 121, 141, 161, 191, 211};
  /// The bonus bar's needle and what moves it to and fro.
  engine::Ref<engine::RectTransform> kimRect;
  engine::Tween kimAnimator;
  /// The buttons that leave the popup: all are disabled at the first press.
  std::vector<engine::Ref<engine::Button>> exitButtons;

  /// Gold of the level.
  std::int32_t reward = 15;
  /// The bonus multiplier, from the band under the needle (kWinBonusBands).
  float heSo = 2;
  /// A warning, hard or very hard level.
  bool isHard = false;

  /// The first new element within reach of `level`, as its index in levelHasNew; -1 when none.
  std::int32_t NextNewItem(std::int32_t level) const;

  void Continue();
  void Btn_continueX2();
  void Close();

  void OnEnable() override;
  void Update() override;

 private:
  void ShowCharacter();
  void SetUpReward();
  void ScaleLevelScores(bool challenge);
  void ShowNewItemProgress();
  void SetExitsEnabled(bool enabled);
  void Leave();
  void LavaQuestStep();
  /// Takes this showing's one payout; false when it was taken already.
  bool TakeExit();

  bool exitTaken_ = false;
  bool bonusAdPending_ = false;
};

/// Builds the win popup under `parent`, inactive.
PopupWin& BuildPopupWin(engine::Context& context, engine::Transform& parent);

}  // namespace game
