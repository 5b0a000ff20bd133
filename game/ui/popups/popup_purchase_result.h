#pragma once
// The two popups that end a purchase: success (its close runs what the
// purchase asked for, once) and failure.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupPurchaseFail final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> popupGO;
  void Close();
};

class PopupPurchaseSuccess final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> popupGO;
  /// Runs once when the popup closes (the purchase sets it).
  std::function<void()> afterAction;
  /// Tells the purchase flow its success popup closed (set where a purchase flow exists).
  std::function<void()> closeSuccess;
  void Close();
};

/// Places both popups, hidden, on a canvas over the scene's other popups, as the scene's purchase results.
void AddPurchaseResultPopups(engine::Context& context);
/// The two popups laid out from the kit under `parent`, hidden.
PopupPurchaseFail& BuildPopupPurchaseFail(engine::Context& context, engine::Transform& parent);
PopupPurchaseSuccess& BuildPopupPurchaseSuccess(engine::Context& context, engine::Transform& parent);

}  // namespace game
