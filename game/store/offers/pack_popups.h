#pragma once
// The home screen's pack popups: the pack carousel (hot deal and booster
// pack side by side, or the hot deal alone), the hot-deal and booster-pack
// popups with a struck price at twice the real one, the seasonal event-pack
// popup offering three packs one after the other, the lives offer, and the
// remove-ads and starter pack popups.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace engine {
class Button;
class UiText;
}  // namespace engine

namespace game {

/// An amount as a number with group separators: no decimals when whole ("25,000"), else two ("4.99").
std::string FormatCurrencyWithoutSymbol(double amount);

/// The real price and the struck one (twice it) of a pack, in the hot deal's labels, once the catalogue is ready.
struct PackPriceLabels {
  std::vector<engine::Ref<engine::UiText>> real, struck;
};

class PopupStarterPack final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> obj_3, obj_noStarter, obj_noBoosterPack, obj_onlyHotDeal;
  std::vector<engine::Ref<engine::GameObject>> dotActive_noStarter;
  /// The carousel's pages, the hot deal and the booster pack; its dots turn them.
  std::vector<engine::Ref<engine::GameObject>> carouselPages;
  PackPriceLabels hotDeal, boosterPack;

  void SetUp();
  void Btn_changeTab_noStarter(std::int32_t index);
  void UpdateIndex_noStarter(std::int32_t index);
  void Btn_close();
  void Start() override;
  void OnEnable() override { SetUp(); }

 private:
  engine::Routine FillPrices();
};

/// A popup selling one pack with its struck price (the hot deal, the booster pack).
class SinglePackPopup : public engine::Component {
 public:
  std::string productId;
  PackPriceLabels prices;
  void Btn_close();
  void Start() override;

 private:
  engine::Routine FillPrices();
};

class PopupHotDeal final : public SinglePackPopup {};
class PopupBoosterPack final : public SinglePackPopup {};

class PopupEventPack final : public engine::Component {
 public:
  engine::Ref<engine::UiText> txt_timeLeft_1, txt_timeLeft_2, txt_timeLeft_3;
  engine::Ref<engine::GameObject> obj_goldPack1, obj_goldAndCharPack1;
  /// This season's packs carry a screw-skin bonus.
  bool zidudSkinBonus = false;
  /// The bonus skin, its picture and name on pack 1.
  std::int32_t zidudID = 0;
  engine::Ref<engine::UiImage> imgSkin;
  engine::Ref<engine::UiText> lblSkinName;
  std::vector<engine::Ref<engine::GameObject>> packs;

  /// Takes the running event's skin, if its packs carry one, as the bonus.
  void FollowEventSkin();
  void CheckPack();
  /// The skin bonus goes with the pack taken: owned, equipped and saved; nothing in a season without one or when
  /// it is owned already. True when it was unlocked now (Home then opens its detail).
  bool BuyEventPackSuccess();
  void Btn_closeEventPack();
  void OnEnable() override { CheckPack(); }
};

class PopupOfferLive final : public engine::Component {
 public:
  engine::Ref<engine::UiText> txt_maxLive, txt_inHeart, txt_des;
  engine::Ref<engine::Button> btn_ads;

  void Btn_fillAds();
  void Btn_fillIAP();
  void Btn_close();
  void OnEnable() override;
};

/// The popups under `parent`, inactive.
PopupStarterPack& BuildPopupStarterPack(engine::Context& context, engine::Transform& parent);
PopupHotDeal& BuildPopupHotDeal(engine::Context& context, engine::Transform& parent);
PopupBoosterPack& BuildPopupBoosterPack(engine::Context& context, engine::Transform& parent);
PopupEventPack& BuildPopupEventPack(engine::Context& context, engine::Transform& parent);
PopupOfferLive& BuildPopupOfferLive(engine::Context& context, engine::Transform& parent);
/// The remove-ads pack popup and the starter pack popup: one card each.
engine::GameObject& BuildPopupRemoveAdsPack(engine::Context& context, engine::Transform& parent);
engine::GameObject& BuildPopupStarter(engine::Context& context, engine::Transform& parent);

}  // namespace game
