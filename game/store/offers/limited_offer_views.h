#pragma once
// The limited offer as the player sees it: the home button counting the
// window down, the popup with the three bundle cards and its countdown.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/store/offers/offer_card.h"

namespace engine {
class UiText;
}

namespace game {

struct OfferGrantData;

class LimitedOfferBtn final : public engine::Component {
 public:
  engine::Ref<engine::UiText> countTimeText;
  void OnEnable() override;

 private:
  engine::Routine CountDown();
};

class LimitedOfferCard final : public engine::Component, public OfferGrantLabels {
 public:
  /// 0, 1, 2: bundle 1, 2, 3.
  std::int32_t limitedOfferIndex = 0;
  engine::Ref<engine::UiText> timeRemoveAdsText;
  engine::Ref<engine::GameObject> noteGO, buyBtn, claimedBtn;

  void SetupLimitedOfferCard(const OfferGrantData& row);
  /// The buy button while the bundle is not taken in this window, the taken mark once it is.
  void SetupLimitedOffer();
};

class PopupLimitedOffer final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> popupGO;
  std::vector<engine::Ref<LimitedOfferCard>> allLimitedOfferCards;
  engine::Ref<engine::UiText> countTimeText;
  /// The parts that speak of ad removal.
  std::vector<engine::Ref<engine::GameObject>> allAdsGO;
  engine::Ref<engine::GameObject> currentNote;

  void SetupAllLimitedOffer();
  void OpenNote(engine::GameObject& note);
  void CloseBtn();
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine CountDown();
  engine::RoutineHandle countdown_;
};

/// The home button (inactive) showing the window's time left.
LimitedOfferBtn& AddLimitedOfferButton(engine::Context& context, engine::Transform& parent);
/// The popup under `parent`, inactive.
PopupLimitedOffer& BuildPopupLimitedOffer(engine::Context& context, engine::Transform& parent);

}  // namespace game
