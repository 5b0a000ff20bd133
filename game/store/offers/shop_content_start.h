#pragma once
// The button handlers of the shop's featured content: its pass entry opens
// the pass purchase panel, reported as a press in that content.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class ShopContentStart final : public engine::Component {
 public:
  /// The pass purchase panel it opens.
  engine::Ref<engine::GameObject> popupBuyMasterPass;

  void Btn_openPopupBuyMasterPass();
};

}  // namespace game
