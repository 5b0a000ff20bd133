/*
 * Turns each message into a banner object of its own, made by the alertUI factory when one is set
 * and from the kit's toast otherwise. The banner plays its show state, waits in a routine, then
 * hides and destroys itself, so the spawner keeps no reference to it.
 */
#include "game/ui/views/popup_alert_top_ui.h"

#include "engine/animation/animator.h"
#include "engine/core/context.h"
#include "engine/ui/ui_text.h"
#include "game/ui/kit/kit_panel.h"

namespace game {
namespace {

// Banners sit near the top edge, from the parent's centre.
constexpr float kBannerY = 260;

}  // namespace

void AlertTopUI::ShowAlertText(std::string msg) {
  if (animator.exists()) animator->Play("AlertTopShow");
  if (lblMsg.exists()) lblMsg->text = std::move(msg);
  StartRoutine(IEAutoHide());
}

engine::Routine AlertTopUI::IEAutoHide() {
  co_await engine::WaitSeconds{kShownSeconds};
  HideAlert();
}

void AlertTopUI::HideAlert() {
  // Ends a pending automatic hide, so a call made before the wait is over does not lead to a
  // second one.
  StopAllRoutines();
  if (animator.exists()) animator->Play("AlertTopHide");
  context().Destroy(gameObject(), kHideSeconds);
}

void PopupAlertTopUI::ShowAlertText(const std::string& msg) {
  AlertTopUI& banner = alertUI ? alertUI(context(), transform()) : BuildAlertTopBanner(context(), transform());
  banner.gameObject().SetActive(true);
  banner.ShowAlertText(msg);
}

AlertTopUI& BuildAlertTopBanner(engine::Context& context, engine::Transform& parent) {
  engine::UiText& label = kit::AddToast(context, parent, "", {0, kBannerY});
  // The label lies inside the toast, so the climb stops at the ancestor directly under parent. The
  // component goes there, and destroying its object takes the whole banner with it.
  engine::Transform* root = &label.transform();
  while (root->parent() && root->parent() != &parent) root = root->parent();
  AlertTopUI& banner = root->gameObject().AddComponent<AlertTopUI>();
  banner.lblMsg = &label;
  return banner;
}

}  // namespace game
