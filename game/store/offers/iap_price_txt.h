#pragma once
// A price button bound to one product: once the catalogue is ready its label
// shows the price the store supplies (as plain text), and its press takes the
// offer, reporting the button's analytics place.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/ui/kit/kit_layout.h"

namespace engine {
class UiText;
}

namespace game {

class IAP_priceTxt final : public engine::Component {
 public:
  /// The product the button takes (the design's `id`; a component's id is its object handle).
  std::string productId;
  engine::Ref<engine::UiText> txt_price;
  /// The analytics place of offers taken here.
  std::string place;

  /// Records this button's place as the place of the purchase.
  void AddBtnAction();
  /// Takes the offer; nothing without a product id or before the catalogue manager exists.
  void Btn_purchase();
  /// Takes `id` with the click feedback; nothing for an empty id or before the catalogue manager exists.
  static void TakeOffer(const std::string& id);

  void Start() override;

 private:
  engine::Routine WaitForCatalogue();
};

/// A primary button showing `productId`'s price, taking it when pressed.
IAP_priceTxt& AddPriceButton(engine::Context& context, engine::Transform& parent, std::string name,
                             std::string productId, std::string place, const kit::Placement& placement);

}  // namespace game
