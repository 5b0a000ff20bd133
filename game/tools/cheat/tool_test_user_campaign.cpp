/*
 * Shows the campaign settings as switches and stores the buyer choice for the analytics code to
 * read. OnEnable fills the switches from the property manager and the preferences each time the
 * panel appears; ApplyAction saves the choice and has the manager load its campaign data again.
 */
#include "game/tools/cheat/tool_test_user_campaign.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/toggle.h"
#include "game/analytics/appsflyer_manual_object.h"
#include "game/core/game_config.h"
#include "game/store/user_proprety_manager.h"
#include "game/tools/cheat/cheat_panel.h"

namespace game {

// Either build flag is enough to keep the tool working; with both off it disables itself.
void ToolTestUserCmpaign::Awake() {
  if (!GameConfig::isMkt && !GameConfig::isCheatTime) SetEnabled(false);
}

// Without a property manager the three ad switches keep their state, while the buyer switch is
// still set from the preferences.
void ToolTestUserCmpaign::OnEnable() {
  const UserPropretyManager* switches = UserPropretyManager::instance.get();
  const auto show = [](const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (engine::Toggle* t = toggle.get()) t->SetIsOn(on, false);
  };
  if (switches) {
    show(showBanner, switches->userCampainModel.banner);
    show(showInter, switches->userCampainModel.inter);
    show(showDaily_ads_bonus, switches->userCampainModel.daily_ads_bonus);
  }
  const auto* prefs = context().GetSubsystem<engine::PreferenceStore>();
  // Any stored campaign text turns this on, not just the one ApplyAction writes.
  show(userIAP, prefs && !prefs->GetString(AppsFlyerManualObject::kCampaignKey).empty());
}

void ToolTestUserCmpaign::ApplyAction() {
  if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
  auto* prefs = context().GetSubsystem<engine::PreferenceStore>();
  // Written and saved before GetCampaignData is called below, so the new choice is already stored
  // by then.
  if (prefs) {
    prefs->SetString(AppsFlyerManualObject::kCampaignKey, userIAP && userIAP->isOn() ? "iap" : "");
    prefs->Save();
  }
  if (UserPropretyManager* switches = UserPropretyManager::instance.get()) {
    switches->GetCampaignData();
    switches->TestProperty();
  }
}

// The Apply button holds a reference to the tool, which sits on the same popup's panel.
ToolTestUserCmpaign& PlaceCampaignTool(engine::Context& context, engine::Transform& parent, engine::Transform& bar) {
  cheat::Panel frame = cheat::AddPanel(context, parent, "ToolTestUserCmpaign", "Campaign", {300, 380});
  // On the panel: its parent is the popup, which the apply hides.
  auto& tool = frame.panel->AddComponent<ToolTestUserCmpaign>();
  tool.showBanner = &cheat::AddSwitch(context, frame.content, "Banner", "Banner");
  tool.showInter = &cheat::AddSwitch(context, frame.content, "Inter", "Interstitials");
  tool.showDaily_ads_bonus = &cheat::AddSwitch(context, frame.content, "Daily", "Daily ad bonus");
  tool.userIAP = &cheat::AddSwitch(context, frame.content, "Buyer", "Counted as a buyer");
  cheat::AddAction(context, frame.content, "Apply", "Apply", [&tool] { tool.ApplyAction(); }, true);
  cheat::AddOpener(context, bar, "CampaignButton", "Campaign", {{0, 1}, {150, 90}, {116, 40}}, *frame.root);
  return tool;
}

}  // namespace game
