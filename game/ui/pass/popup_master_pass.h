#pragma once
// The wood pass screen: the tier list with each tier's free and pass reward,
// the header with the tier, the woods toward the next one and the season's
// time, the bank after the last tier, and the pass purchase. A tier cell
// claims through the pass manager and shows what was claimed: one reward at
// once, two or more in the chest popup.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/util/event.h"
#include "game/core/game_config.h"
#include "game/progression/pass/pass_data.h"

namespace engine {
class ScrollRect;
}

namespace game {

class PopupMasterPass;
class PopupPassChest;
class SpinMasterPass;
class TutorialMasterPass;
struct PassClaim;

/// One side of a tier cell: its reward's icon and label and its marks.
struct PassRewardSide {
  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::UiText> txt_value;
  /// The claim highlight and the claimed mark.
  engine::Ref<engine::GameObject> obj_canClaim;
  engine::Ref<engine::GameObject> obj_claimed;
};

class PassCell final : public engine::Component {
 public:
  /// Set by the screen's set-up.
  engine::Ref<PopupMasterPass> popupMasterPass;
  std::int32_t index = 0;
  engine::Ref<engine::UiText> txt_level;
  /// Run-time claim permissions, rebuilt by every set-up.
  bool canClaim = false;
  bool canClaim_vip = false;
  PassRewardSide free;
  PassRewardSide vip;
  /// The lock over the pass side while the pass is not bought.
  engine::Ref<engine::GameObject> obj_lockVip;
  /// The cell's bar between the tiers.
  engine::Ref<engine::UiImage> img_process;
  /// The free reward's area, which the tutorial lifts above its dimmer.
  engine::Ref<engine::RectTransform> rewardFreeArea;

  /// Draws the rewards of both sides.
  void SetupGift();
  /// The free and the pass reward areas.
  void Btn_claimFree();
  void Btn_claimVip();

 private:
  void Claim(bool vip);
};

class PopupMasterPass final : public engine::Component {
 public:
  /// One cell per tier, index = tier.
  std::vector<engine::Ref<PassCell>> passCells;
  engine::Ref<engine::ScrollRect> shopScrollRect;
  engine::Ref<engine::RectTransform> contentPanel;
  // Header.
  engine::Ref<engine::UiText> txt_level;
  engine::Ref<engine::UiImage> img_progress;
  engine::Ref<engine::UiText> txt_progress;
  engine::Ref<engine::UiText> txt_timeLeft;
  /// The woods row below the last tier, the bank row at it.
  engine::Ref<engine::GameObject> obj_level;
  engine::Ref<engine::GameObject> obj_goldBank;
  engine::Ref<engine::UiImage> img_progressBank;
  engine::Ref<engine::UiText> txt_progressBank;
  /// The bank's note: locked, filling or full, for a pass owner or not.
  engine::Ref<engine::UiText> txt_bankLook;
  // Purchase.
  engine::Ref<engine::GameObject> obj_buttonActivate;
  engine::Ref<engine::GameObject> obj_btnActivated;
  engine::Ref<engine::GameObject> popupBuyMasterPass;
  engine::Ref<engine::UiText> txt_timeLeft_popupBuy;
  /// The preview of a list of two or more rewards, over the whole screen, and its text.
  engine::Ref<engine::RectTransform> obj_xemTruoc;
  engine::Ref<engine::UiText> txt_xemTruoc;
  /// The preview bubble now open.
  engine::Ref<engine::GameObject> currentInfo;
  // Companions.
  engine::Ref<TutorialMasterPass> tutorialMasterPass;
  engine::Ref<PopupPassChest> popupPassChest;
  engine::Ref<SpinMasterPass> spinMasterPass;

  /// Raised when the screen closes (Home checks the pass and its badge).
  engine::Event<> OnClosed;

  /// Redraws the header and the cells.
  void SetUp();
  /// Redraws the header and the bank.
  void SetupProgressChung();
  /// Shows the bank's look for the last tier reached, a full bank and a bought pass.
  void ActiveBankFollow(bool take30, bool full, bool activate);
  /// The season's time left, in the short form.
  std::string StringTime() const;
  /// Shows what a cell's claim gave: a single reward at once, a list in the chest.
  void ShowClaim(const PassCell& cell, bool vip, const PassClaim& claim);
  /// Opens the preview of a cell's list: above the cell in the screen's lower half, else below it.
  void OpenPreview(const PassCell& cell, bool vip);

  void Btn_close();
  void Btn_openTutorial();
  void Btn_showPopupBuyMasterPass();
  void Btn_closePopupBuyMasterPass();
  void Btn_iapMasterPass();
  /// The pass was bought: the pass side opens.
  void ActivateMasterPass();
  /// Opens the pass side whenever the store grants the pass, shown or not.
  void FollowPassPurchase();

  void Start() override;
  void OnEnable() override;
  void Update() override;
#if NEMBRIX_MARKETING_BUILD
  /// Marketing builds: the cheat group and its wood field.
  engine::Ref<engine::GameObject> obj_cheat;
  engine::Ref<engine::InputField> input_woodPass;
  /// Sets the pass's wood to the number typed in the wood field.
  void cheatWoodPass();
  /// The season-end switch: Home's next start ends the season.
  engine::Ref<engine::Toggle> toggle_donePass;
  /// Keeps the switch's state as the run's request to end the season.
  void cheatDonePass();
#endif

 private:
  bool setUp_ = false;
};

/// The chest's look for a tier: violet on the pass tiers 15, 20, 25 and 30.
bool IsVioletTier(std::int32_t tier, bool vip);

/// The pass screen, hidden, over `parent`, with its chest and its spin wheel.
PopupMasterPass& BuildPopupMasterPass(engine::Context& context, engine::Transform& parent);

}  // namespace game
