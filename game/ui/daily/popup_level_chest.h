#pragma once
// The ticket chest's progress popup: the bar fills one step each showing and
// the ticket box opens at the last; continue leads back to Home.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class PopupLevelChest final : public engine::Component {
 public:
  engine::Ref<engine::UiImage> ticketFill;
  engine::Ref<engine::UiText> ticketText;
  engine::Ref<engine::GameObject> boxTicket, openBoxTicket, continueBtn;
  bool isTicket = false;

  /// Each showing: one step of the bar, then the box or the continue button.
  void OnEnable() override;
  void SetupTicketTarget();
  void CheckChestRewards();
  void Continue();
};

PopupLevelChest& BuildPopupLevelChest(engine::Context& context, engine::Transform& parent);

}  // namespace game
