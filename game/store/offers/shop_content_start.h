#pragma once
// The button handlers of the shop's featured content: its packs are taken
// by id, and its pass entry opens the pass purchase panel, reported as a
// press in that content.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class ShopContentStart final : public engine::Component {
 public:
  /// The pass purchase panel it opens.
  engine::Ref<engine::GameObject> popupBuyMasterPass;

  /// Takes the offer `id`, as a price button does.
  void Btn_purchase(const std::string& id);
  void Btn_openPopupBuyMasterPass();
};

}  // namespace game
