/*
 * Shows one badge in a popup and handles its buttons. ShowBadge does the main work: it replaces
 * the large display, grants and saves the badge when a claim is asked for, and then picks the
 * buttons from the resulting state. The button actions work on the badge id remembered there, so
 * ShowBadge has to come first.
 */
#include "game/ui/skins/popup_badge_detail_ui.h"

#include "engine/core/context.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/core/haptics_service.h"
#include "game/core/sound_service.h"
#include "game/progression/badge_manager.h"
#include "game/server/popup_edit_profile.h"
#include "game/server/popup_profile.h"
#include "game/server/profile_popups.h"
#include "game/ui/form_home.h"
#include "game/ui/form_home_2.h"
#include "game/ui/skins/list_badge_ui.h"
#include "game/ui/skins/unlock_effects.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void Click(SOUND_TYPE sound) {
  Sound().PlaySound(sound);
  Haptics().TriggerVibrate();
}

FormHome* Home() {
  const UIManager* shell = UIManager::instance.get();
  return shell ? shell->formHome.get() : nullptr;
}

}  // namespace

void PopupBadgeDetailUI::ShowBadge(const BadgeDataModel& badge, bool showClaim) {
  gameObject().SetActive(true);
  for (auto& fx : fxUnlock) SetActive(fx, false);
  Click(SOUND_TYPE::POPUP_CLICK);
  // The old display is hidden before it is destroyed, so it can't appear beside the new one even
  // if destruction takes effect later.
  if (engine::GameObject* previous = curBadgeItem.get()) {
    previous->SetActive(false);
    context().Destroy(*previous);
  }
  badgeDataModel = badge.badgeID;
  if (engine::UiText* name = lblName.get()) name->text = badge.badgeName;
  if (engine::Transform* place = itemDes.get(); place && badge.badgeTemplate)
    curBadgeItem = &badge.badgeTemplate(context(), *place);
  BadgeManager* badges = BadgeManager::instance.get();
  if (!badges) return;
  if (showClaim) {
    BadgeSaveModel& state = badges->State();
    state.curBadge = badge.badgeID;
    // The ownership check keeps a badge shown twice with a claim from entering the list twice.
    if (!state.Owns(badge.badgeID)) state.badgeUnlock.push_back(badge.badgeID);
    badges->SaveData();
  }
  const BadgeSaveModel& state = badges->State();
  isUnlock = state.Owns(badge.badgeID);
  SetActive(btnClaim, isUnlock && showClaim);
  SetActive(btnUnlock, !isUnlock);
  // At most one of the three buttons shows. An owned badge that is not worn, opened without a
  // claim, gets btnUsed; the same badge when already worn gets none.
  SetActive(btnUsed, isUnlock && !showClaim && state.curBadge != badge.badgeID);
  if (engine::UiText* des = lblDes.get()) des->text = isUnlock ? "" : kLockedText;
  SetActive(btnClose, false);
}

void PopupBadgeDetailUI::EquipAction() {
  Click(SOUND_TYPE::UI_CLICK);
  if (BadgeManager* badges = BadgeManager::instance.get()) badges->EquipBadge(badgeDataModel);
  SetActive(btnUsed, false);
  ShowUnlockEffects(*this, fxUnlock);
  // The list behind the popup refreshes its marks, so the worn mark moves to the new badge.
  if (ListBadgeUI* list = ListBadgeUI::instance.get()) list->ReloadUI();
}

void PopupBadgeDetailUI::CloseAction() {
  Click(SOUND_TYPE::UI_CLICK);
  gameObject().SetActive(false);
}

void PopupBadgeDetailUI::UnlockAction() {
  Click(SOUND_TYPE::UI_CLICK);
  gameObject().SetActive(false);
  FormHome* home = Home();
  if (!home) return;
  if (PopupProfile* profile = RegisteredProfilePopup()) {
    // The profile screens are closed first, as the card collection opens from the home form
    // beneath them.
    profile->gameObject().SetActive(false);
    if (PopupEditProfile* edit = profile->editProfile.get()) edit->gameObject().SetActive(false);
  }
  if (FormHome_2* bar = home->formHome_2.get()) bar->Btn_cardCollection();
}

void PopupBadgeDetailUI::ClaimAction() {
  Click(SOUND_TYPE::GAME_WIN);
  ShowUnlockEffects(*this, fxUnlock);
  SetActive(btnClaim, false);
  // The badge was already granted and saved in ShowBadge. Claiming plays the effects and tells the
  // listeners.
  if (BadgeManager* badges = BadgeManager::instance.get()) badges->OnBadgeChanged.Invoke();
}

}  // namespace game
