/*
 * Forwards the featured content's presses: a pack's id goes to IAP_priceTxt::TakeOffer, while the
 * pass button switches on the panel assigned from outside and reports the press even when no panel
 * is set.
 */
#include "game/store/offers/shop_content_start.h"

#include "engine/core/game_object.h"
#include "game/analytics/analytics_service.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/store/offers/iap_price_txt.h"

namespace game {

void ShopContentStart::Btn_purchase(const std::string& id) { IAP_priceTxt::TakeOffer(id); }

void ShopContentStart::Btn_openPopupBuyMasterPass() {
  Sound().PlaySound(SOUND_TYPE::POPUP_CLICK);
  Haptics().TriggerVibrate();
  if (engine::GameObject* panel = popupBuyMasterPass.get()) panel->SetActive(true);
  Analytics().iap_popup("woodpass", "popup_master_pass", "ShopContentStart_Click");
}

}  // namespace game
