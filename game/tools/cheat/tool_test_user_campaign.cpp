#include "game/tools/cheat/tool_test_user_campaign.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/analytics/appsflyer_manual_object.h"
#include "game/core/game_config.h"
#include "game/store/user_proprety_manager.h"
#include "game/ui/kit/kit_buttons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_panel.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"

namespace game {

void ToolTestUserCmpaign::Awake() {
  if (!GameConfig::isMkt && !GameConfig::isCheatTime) SetEnabled(false);
}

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
  show(userIAP, prefs && !prefs->GetString(AppsFlyerManualObject::kCampaignKey).empty());
}

void ToolTestUserCmpaign::ApplyAction() {
  if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
  auto* prefs = context().GetSubsystem<engine::PreferenceStore>();
  if (prefs) {
    prefs->SetString(AppsFlyerManualObject::kCampaignKey, userIAP && userIAP->isOn() ? "iap" : "");
    prefs->Save();
  }
  if (UserPropretyManager* switches = UserPropretyManager::instance.get()) {
    switches->GetCampaignData();
    switches->TestProperty();
  }
}

namespace {

engine::Toggle& AddToggle(engine::Context& context, const kit::Column& column, const char* name, const char* label) {
  kit::Row row = kit::AddRow(context, name, column, {.spacing = 10});
  engine::RectTransform& box = kit::AddRect(context, "Box", row, kit::Sized({36, 36}));
  kit::AddBox(context, "Off", box.transform(), kit::Sized({36, 36}), kit::palette::kInset, kit::palette::kPanelEdge, 6);
  engine::GameObject& on =
      kit::AddBox(context, "On", box.transform(), kit::Sized({24, 24}), kit::palette::kPrimary, kit::palette::kPrimaryEdge, 4)
          .gameObject();
  kit::AddLabel(context, "Label", row, kit::Sized({180, 30}), label, kit::type::kBody);
  auto& toggle = box.gameObject().AddComponent<engine::Toggle>();
  toggle.onLook = &on;
  return toggle;
}

}  // namespace

ToolTestUserCmpaign& PlaceCampaignTool(engine::Context& context, engine::Transform& parent) {
  kit::PopupPanel frame = kit::AddPopupPanel(context, parent, "ToolTestUserCmpaign", "Campaign", {300, 380});
  kit::Column content = kit::AsColumn(*frame.content, {.spacing = 8, .padding = {0, 0, 12, 12}});
  kit::Column toggles = kit::AddColumn(context, "Toggles", content, {.spacing = 6});
  // On the panel: its parent is the popup, which the apply hides.
  auto& tool = frame.panel->gameObject().AddComponent<ToolTestUserCmpaign>();
  tool.showBanner = &AddToggle(context, toggles, "Banner", "Banner");
  tool.showInter = &AddToggle(context, toggles, "Inter", "Interstitials");
  tool.showDaily_ads_bonus = &AddToggle(context, toggles, "Daily", "Daily ad bonus");
  tool.userIAP = &AddToggle(context, toggles, "Buyer", "Counted as a buyer");
  kit::KitButton apply = kit::AddButton(
      context, toggles, {"Apply", "Apply", kit::ButtonStyle::Primary, kit::ButtonBadge::None, 0, kit::Sized({200, 48})});
  apply.button->onClick.AddListener([&tool] { tool.ApplyAction(); });
  engine::GameObject& body = frame.root->gameObject();
  frame.closeButton->onClick.AddListener([&body] { body.SetActive(false); });
  body.SetActive(false);
  kit::KitButton open = kit::AddButton(context, parent, {"CampaignButton", "Campaign", kit::ButtonStyle::Secondary,
                                                        kit::ButtonBadge::None, 0, {{0, 0}, {140, 130}, {96, 40}}});
  open.button->onClick.AddListener([&body] { body.SetActive(true); });
  return tool;
}

}  // namespace game
