#pragma once
// The shop: a featured view with two packs and a button for more offers,
// which switches to the full list (with or without the starter pack), the
// VIP pass cards and a pass purchase panel with the pass's time left. Home
// (its shop tab, the gold counter) and the level screen open the same kind.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace engine {
class ScrollRect;
class UiText;
}  // namespace engine

namespace game {

class VipPassCard;

class PopupShop2 final : public engine::Component {
 public:
  /// The full list was chosen: the shop keeps showing it.
  bool opened = false;
  engine::Ref<engine::ScrollRect> scrollView;
  engine::Ref<engine::RectTransform> pre_content;
  engine::Ref<engine::RectTransform> full_content;
  engine::Ref<engine::RectTransform> full_content_noStarter;
  std::vector<engine::Ref<VipPassCard>> allVipCards;
  std::vector<engine::Ref<VipPassCard>> allVipCards_2;
  /// The featured entries: 0 the pass, 1 remove ads, 2 the starter pack, then further packs.
  std::vector<engine::Ref<engine::GameObject>> obj_pre_packs;
  engine::Ref<engine::GameObject> obj_removeAds_start;
  engine::Ref<engine::GameObject> obj_masterPass_start;
  engine::Ref<engine::GameObject> obj_removeAds_noStart;
  engine::Ref<engine::GameObject> obj_masterPass_noStart;
  engine::Ref<engine::GameObject> obj_popupBuyMasterPass;
  engine::Ref<engine::UiText> txt_timeLeftMasterpass;
  /// The VIP card note that is open.
  engine::Ref<engine::GameObject> currentNote;
  /// Runs when the player closes the shop.
  std::function<void()> onClosed;

  /// Shows the shop: the featured view unless the full list was chosen.
  void OpenShop();
  void SetUp();
  void ShowMoreOffer();
  void Btn_showMoreOffer();
  /// After a grant that changes what the shop offers.
  void ReloadShopAfferIAP();
  /// A campaign without banners and interstitials: the full list, without remove ads.
  void CheckShopActive();
  void OpenNote(VipPassCard& vipCard);
  void Btn_openPopupBuyMasterPass();
  void Btn_closePopupBuy();
  void Btn_close();
  /// The pass season's time left: "2d 3h", "1h 0m", "59:59".
  static std::string StringTime(std::int32_t secondsLeft);

  void OnEnable() override;
  void Update() override;

 private:
  void ShowList(engine::RectTransform& list, engine::GameObject* removeAdsEntry, engine::GameObject* passEntry);
};

/// The pass is offered: not bought and from level index 8 on.
bool MasterPassOffered();

/// Builds a shop under `parent`, inactive.
PopupShop2& BuildPopupShop2(engine::Context& context, engine::Transform& parent);

}  // namespace game
