#pragma once
// The store on the home screen: the shop from the shop tab and the gold
// counter, the pack, VIP and limited-offer popups and their buttons, the
// session-start rotation, and the screen's answers to a grant.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"

namespace game {

class FormHome_2;
class LoadPopupHomeManager;

/// Follows the store while Home is up: the VIP notice and the limited-offer button once their settings are
/// ready, and what a grant changes on the screen.
class HomeStoreChecks final : public engine::Component {
 public:
  engine::Ref<FormHome_2> bar;

  void Start() override;

 private:
  engine::Routine IECheckVipPack();
  engine::Routine IECheckLimitedOffer();
  engine::Routine IEOpenReward();
  void FollowGrants();
};

/// Builds the store's popups and buttons on Home and registers the popups.
void AddStoreToHome(engine::Context& context, engine::Transform& root, engine::Transform& screen, FormHome_2& bar,
                    LoadPopupHomeManager& registry);

}  // namespace game
