#pragma once
// The reward-claim service: grants a list of rewards at once, then shows them
// flying out of a chest into a row of tiles. Every feature that pays rewards
// creates the claim popup through the home popup controller and calls
// ClaimListItem; a card pack among the rewards opens once the popup closes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "engine/util/event.h"
#include "game/core/singleton_component.h"
#include "game/progression/bonus_items.h"
#include "game/progression/reward_chest_type.h"

namespace game {

class RewardVIP;

namespace BaseGame {
class PopupController;
}

class PopupClaimItemControl final : public SingletonComponent<PopupClaimItemControl> {
 public:
  /// Raised when the popup is closed, after every tile has landed.
  engine::Event<> OnClosePopupClaim;
  /// The chest; plays "OpenChest{id}" or "OpenChest_SkyRace_{id}".
  engine::Ref<engine::Animator> chestAnim;
  engine::Ref<engine::RectTransform> chestTrans;
  /// The popup body; faded in.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// Reward tiles; element 0 is the template of more.
  std::vector<engine::Ref<RewardVIP>> rewards;
  /// One layout anchor per reward count (element k lays out k + 1 rewards); its children are the slots.
  std::vector<engine::Ref<engine::RectTransform>> giftRewardTrans;
  std::int32_t numbGift = 0;
  engine::Ref<engine::RectTransform> curTrans;
  /// The close button's group; inactive until the tiles have landed.
  engine::Ref<engine::CanvasGroup> btnClose;
  /// The animator driver that shows and closes the popup.
  engine::Ref<BaseGame::PopupController> popupController;
  /// The card packs among the rewards, in order; they open when the popup closes.
  std::vector<RewardChestType> packsToOpen;
  std::string _placement;

  /// Checks and grants the rewards, then plays the chest and the tiles. False, with nothing granted and the
  /// no-internet popup shown, while unlimited lives among them wait for internet time; the popup then closes.
  bool ClaimListItem(const std::vector<BonusItems>& bonusItems, std::int32_t chestID, const std::string& placement,
                     bool eventSkyRace);
  /// As ClaimListItem, with no chest: the tiles rise from the screen point of `showPos`.
  bool ClaimListItemBalloonRise(const std::vector<BonusItems>& bonusItems, const std::string& placement,
                                const engine::Transform& showPos);
  /// Grants one reward without saving and remembers the placement; false when nothing was granted.
  bool ClaimBonusItem(const BonusItems& bonusItem, const std::string& placement);
  /// The close button: raises OnClosePopupClaim, closes the popup and queues its card packs for opening.
  void CloseAction();

  /// The chest state a claim plays.
  static std::string ChestState(std::int32_t chestID, bool eventSkyRace);
  /// The scale the tiles' icons land at: 1.5 for one reward, 1.2 for two, 1 for more.
  static float LandingScale(std::int32_t count);

 private:
  /// Grants the list whole; false when it was refused.
  bool GrantAll(const std::vector<BonusItems>& checked, const std::string& placement);
  void SetUpTiles(const std::vector<BonusItems>& checked, bool setUpLevelAndNoAds);
  void HideClose();
  void FadeBody();
  void PickLayout();
  engine::Routine ClaimRoutine(std::vector<BonusItems> checked, std::string chestState);
  engine::Routine BalloonRiseRoutine(std::vector<BonusItems> checked, engine::Vec2 origin);
  engine::Routine FlyIn(engine::Vec2 origin, float startDelay, float lastWait);
};

}  // namespace game
