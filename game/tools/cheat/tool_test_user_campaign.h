#pragma once
// Marketing and test builds only: shows the campaign ad switches and counts
// the player as a buyer or not, applying the banner switch at once.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"

namespace game {

class ToolTestUserCmpaign final : public engine::Component {
 public:
  engine::Ref<engine::Toggle> showBanner, showInter, showDaily_ads_bonus, userIAP;

  /// Off unless the build is a marketing or a test build.
  void Awake() override;
  /// The toggles show the switches in force.
  void OnEnable() override;
  /// Stores the buyer flag as the campaign and applies the switches.
  void ApplyAction();
};

/// The panel under `parent`, hidden, with a button on `bar` (the level's booster bar) that opens it.
ToolTestUserCmpaign& PlaceCampaignTool(engine::Context& context, engine::Transform& parent, engine::Transform& bar);

}  // namespace game
