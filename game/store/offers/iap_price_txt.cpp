/*
 * Drives a button that shows a product's store price and takes the offer when pressed. Start
 * launches a routine that waits for the catalogue, writes the price and adds a listener recording
 * the button's place on IAPManager. AddPriceButton builds such a button and adds the listener that
 * starts the purchase through TakeOffer.
 */
#include "game/store/offers/iap_price_txt.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/store/iap_manager.h"
#include "game/ui/kit/kit_buttons.h"

namespace game {

void IAP_priceTxt::Start() { StartRoutine(WaitForCatalogue()); }

engine::Routine IAP_priceTxt::WaitForCatalogue() {
  // Both conditions are tested because the manager may not exist yet when the button starts, and
  // exists for a while before its catalogue is ready.
  co_await engine::WaitUntil{[] { return IAPManager::Ins && IAPManager::Ins->inited; }};
  const std::string price = IAPManager::Ins->GetLocalPrice(productId);
  if (price.empty()) {
    engine::log::Warning("No price for {}: the button keeps its label", productId);
    co_return;
  }
  if (engine::UiText* label = txt_price.get()) {
    // The store's text is shown as it is, never read as markup.
    label->richText = false;
    label->text = price;
  }
  // The listener holds a checked reference instead of a bare this, so a press after the component
  // is gone does nothing.
  engine::Ref<IAP_priceTxt> self = this;
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->onClick.AddListener([self] { if (self) self->AddBtnAction(); });
}

void IAP_priceTxt::AddBtnAction() {
  // The place is one value shared on the manager, so the button pressed last decides it.
  if (IAPManager* iap = IAPManager::Ins.get()) iap->place = place;
}

void IAP_priceTxt::Btn_purchase() { TakeOffer(productId); }

// Static, so an offer without a price button of its own can be taken with the same sound and
// vibration. The guard comes first, so a press that cannot buy gives no feedback either.
void IAP_priceTxt::TakeOffer(const std::string& id) {
  IAPManager* iap = IAPManager::Ins.get();
  if (id.empty() || !iap) return;
  iap->ClickPurchase(id, nullptr, nullptr, false);
  Sound().PlaySound(SOUND_TYPE::UI_CLICK);
  Haptics().TriggerVibrate();
}

IAP_priceTxt& AddPriceButton(engine::Context& context, engine::Transform& parent, std::string name,
                             std::string productId, std::string place, const kit::Placement& placement) {
  // The label starts as "..." and keeps that text until WaitForCatalogue has a price to write.
  kit::KitButton button =
      kit::AddButton(context, parent, {std::move(name), "...", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, placement});
  auto& price = button.button->gameObject().AddComponent<IAP_priceTxt>();
  price.productId = std::move(productId);
  price.place = std::move(place);
  price.txt_price = button.label;
  engine::Ref<IAP_priceTxt> owner = &price;
  // The place, set by the listener added once ready, is read when the store reports the purchase.
  button.button->onClick.AddListener([owner] { if (owner) owner->Btn_purchase(); });
  return price;
}

}  // namespace game
