#pragma once
// The VIP pass as the player sees it: the card of one tier (what taking it
// gives, its time left and the daily gold to claim), the VIP popup with its
// three cards and its single-tier views, and the reward-chest popup that
// reveals what a pass, a bundle or a daily claim gave.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/progression/reward_chest_type.h"
#include "game/store/offers/offer_card.h"

namespace engine {
class ScrollRect;
class UiText;
}  // namespace engine

namespace game {

struct VipPassData;
class PopupVipReward;
class rewardChest;

class VipPassCard final : public engine::Component, public OfferGrantLabels {
 public:
  /// 0 the 3-day pass, 1 the 7-day pass, 2 the 30-day pass.
  std::int32_t vipPassId = 0;
  engine::Ref<engine::UiText> timeRemoveAdsText, timePlayExtraText, dailyGoldRwText, totalGoldRwText, vipStatus,
      claimBtnText;
  engine::Ref<engine::GameObject> noteGO, buyBtn, claimBtn;
  /// Gold a claimable day pays.
  std::int32_t dailyGold = 50;
  /// Claimable days minus one; negative while nothing is claimable.
  std::int32_t dayLeft = -1;
  /// Opens this card's note (the shop's or the VIP popup's note handling).
  std::function<void(VipPassCard&)> openNote;

  /// Fills the labels from the tier's row.
  void SetupVipPassCard(const VipPassData& row);
  /// Restarts the once-a-second refresh while the card is visible.
  void SetupVip();
  void ClaimDailyReward3() { ClaimDailyReward(); }
  void ClaimDailyReward7() { ClaimDailyReward(); }
  void ClaimDailyReward30() { ClaimDailyReward(); }

  void OnEnable() override;

 private:
  void ClaimDailyReward();
  /// One refresh; false once the card shows the buy button for good.
  bool Refresh();
  engine::Routine RefreshEverySecond();
  engine::RoutineHandle refresh_;
};

class PopupVipPass final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> popupVipPass;
  engine::Ref<engine::GameObject> currentNote;
  std::vector<engine::Ref<VipPassCard>> allVipCards;
  engine::Ref<engine::GameObject> popupGeneral;
  /// The single-tier views of the 3-, 7- and 30-day passes.
  engine::Ref<engine::GameObject> popupTriggerVip3, popupTriggerVip7, popupTriggerVip30;
  /// 0 the general view, 1-3 a single tier's view.
  std::int32_t openPopupIndex = 0;
  engine::Ref<engine::RectTransform> thisRectTf;
  /// Runs when the player closes the popup (the home red dot follows the notice).
  std::function<void()> onClosed;

  void OpenNote(VipPassCard& card);
  /// The tier tabs: the general view turns to that tier's card.
  void ScrollToVip3() { ShowTier(0); }
  void ScrollToVip7() { ShowTier(1); }
  void ScrollToVip30() { ShowTier(2); }
  /// The card of tier 0-2 (the 3-, 7- and 30-day pass) in the general view.
  void ShowTier(std::int32_t tier);
  void CloseBtn();
  void OnEnable() override;
  void Update() override;
};

class PopupVipReward final : public engine::Component {
 public:
  /// The reward tiles, filled from the first.
  std::vector<engine::Ref<rewardChest>> rewards;
  engine::Ref<engine::GameObject> obj_buttonClaim;
  engine::Ref<engine::UiText> txt_skin;
  /// The whole popup's fade, the chest that opens and the group of its tiles.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> chest;
  engine::Ref<engine::CanvasGroup> tilesGroup;
  std::int32_t soLuongQua = 0;
  std::int32_t goldValue = 0;
  /// The popup the claim returns to, or none.
  engine::Ref<engine::GameObject> prevGO;
  std::string skin = "01";
  /// Runs at the claim with the gold shown (Home counts its labels up and drops its pending gift).
  std::function<void(std::int32_t gold)> onClaimed;

  /// Adds one tile; only the six basic kinds fill one.
  void SetUpReward(RewardChestType type, std::int32_t amount);
  /// The scale the tiles' icons land at: 1.1 for one tile, 1 for two, 0.8 for more.
  static float IconScale(std::int32_t tiles);
  void Btn_claim();
  void OnEnable() override;

 private:
  engine::Routine Reveal();
};

/// A card of the tier (row `tier` of the VIP configuration) in `parent`.
VipPassCard& AddVipPassCard(engine::Context& context, engine::Transform& parent, std::int32_t tier,
                            std::function<void(VipPassCard&)> openNote);
/// The VIP popup under `parent`, inactive.
PopupVipPass& BuildPopupVipPass(engine::Context& context, engine::Transform& parent);
/// The reward-chest popup under `parent`, inactive.
PopupVipReward& BuildPopupVipReward(engine::Context& context, engine::Transform& parent);

}  // namespace game
