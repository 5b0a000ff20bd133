#pragma once
// The seven-day login cards of the daily popup's login tab: one card a day of
// login, claimed once a day into the chest popup; after the seventh the cycle
// starts again.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupLevelChest_2;

class DailyRewardCard final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> claimedGO, outlineGO;
  engine::Ref<engine::UiText> txtCollect;

  void Claimed();
  void CanClaim();
  void Waiting();
};

class PopupDaily final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj_notiLogin;
  std::vector<engine::Ref<DailyRewardCard>> allDailyCards;
  engine::Ref<engine::GameObject> claimGO;
  engine::Ref<engine::GameObject> obj_finished;
  /// The chest popup the cards open into.
  engine::Ref<PopupLevelChest_2> chestPopup;
  /// Told after a claim: the daily popup goes and its dots follow.
  std::function<void()> onClaimed;

  /// Whether a card can be claimed today.
  static bool CardDue();
  void CheckAllCards();
  void CheckClaimBtns();
  /// The day's card into the chest popup; nothing when it was claimed today.
  void Claim();
  void OnEnable() override;
};

/// Builds the cards into `content`.
PopupDaily& BuildPopupDaily(engine::Context& context, engine::Transform& content, PopupLevelChest_2& chest,
                            std::function<void()> onClaimed);

}  // namespace game
