/*
 * Fills the profile popup from the live save data and opens the panels that belong to it. OnEnable
 * refreshes the parts that edits can change; Start then either fills everything through Init or
 * opens the registration panel, which calls Init itself once a name is accepted. ShowLook and
 * ShowSkinCollection are shared by both ways of filling. The developer reset is a two-step action
 * whose state is numbClick and the button's interactable flag.
 */
#include "game/server/popup_profile.h"

#include <algorithm>
#include <string>

#include "engine/core/context.h"
#include "engine/prefs/preference_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/data_helper.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/save_data.h"
#include "game/core/vip_type.h"
#include "game/elements/item_tutorial_manager.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/server/popup_edit_profile.h"
#include "game/server/popup_regist.h"
#include "game/server/profile_look.h"
#include "game/server/profile_manager.h"
#include "game/ui/popups/popup_controllers.h"
#include "game/ui/popups/popup_system_game_items.h"
#include "game/ui/views/feedback.h"
#include "game/ui/views/text_alert.h"

namespace game {
namespace {

// Seconds the reset button stays locked after the warning, so that a quick double tap can't
// confirm the reset.
constexpr float kResetConfirmDelay = 1;

}  // namespace

void PopupProfile::OnEnable() {
  // Passing false keeps a mere opening from pushing the save data to the server.
  UpdateProfile(false);
  // Each opening starts the reset over, so a warning from an earlier opening doesn't count as the
  // first tap.
  numbClick = 0;
  if (engine::Button* reset = btnReset.get()) reset->interactable = true;
}

void PopupProfile::Start() {
  if (engine::Button* reset = btnReset.get()) reset->gameObject().SetActive(GameConfig::isMkt || GameConfig::isCheatTime);
  const SaveData* data = DataManager::LiveData();
  if (data && data->isRegisted)
    Init();
  else
    OpenPopupRegist();
}

void PopupProfile::Init() {
  const SaveData* data = DataManager::LiveData();
  if (!data) return;
  // An id of at least two characters is reported to analytics; with a shorter one a new id is
  // requested, provided a ProfileManager is in the scene.
  if (data->userNumberID.size() > 1) {
    Analytics().OnSetUserProperty_Custom_ID(data->userNumberID);
  } else if (auto* profiles = context().FindObjectOfType<ProfileManager>()) {
    profiles->PushGenNumberID();
  }
  popupPrf->SetActive(true);
  txtUsername->text = data->userName;
  // The label keeps its former text until the id has three characters or more, so a newly
  // requested id is not shown by this call.
  if (data->userNumberID.size() > 2) txtUserID->text = "ID:" + data->userNumberID;
  txtJoinDate->text = data->userJoinDate;
  // The level being played, counted from 1 as the level screen shows it.
  txtLevel->text = std::to_string(data->level + 1);
  ShowLook();
  txtWinstreak->text = std::to_string(data->accumulate_winstreak);
  // Without a tutorial manager or a saved model the count is 0, which reads "0/13".
  const auto& tutorials = ItemTutorialManager::Exists() ? ItemTutorialManager::instance->itemTutorialModel
                                                        : std::optional<ItemTutorialSaveModel>{};
  const std::size_t finished = tutorials ? tutorials->finishTut.size() : 0;
  // The count is capped at the total, so 15 finished tutorials still read "13/13".
  txtItemExplore->text = std::to_string(std::min<std::size_t>(finished, kItemsToExplore)) + "/" +
                         std::to_string(kItemsToExplore);
  ShowSkinCollection();
}

void PopupProfile::ShowSkinCollection() {
  const ZidudSkinManager* skins = ZidudSkinManager::instance.get();
  // Without the skin manager the count and the dot stay as they were.
  if (!skins) return;
  if (engine::UiText* count = txtSkinCollection.get()) count->text = skins->CollectionCount();
  if (engine::GameObject* dot = notifiSkinUnlock.get()) dot->SetActive(ZidudSkinManager::instance->CheckAnyZidudCanUnLock());
}

void PopupProfile::UpdateProfile(bool saveData) {
  const SaveData* data = DataManager::LiveData();
  // The name label stands for the popup being wired: without it or the save data nothing is
  // refreshed and nothing is pushed, even when saveData is true.
  if (!data || !txtUsername) return;
  txtUsername->text = data->userName;
  ShowLook();
  // The win count is written only here and not in Init, which relies on OnEnable having come
  // through this method.
  tmpCountWin->text = std::to_string(data->firstTryWin);
  ShowSkinCollection();
  SetupIconVipPopupProfile();
  if (saveData) ProfileManager::Ins(context()).PushSaveData();
}

void PopupProfile::ShowLook() { ShowSavedLook(imgAvatar.get(), imgFrame.get(), imgTheme.get()); }

void PopupProfile::SetupIconVipPopupProfile() {
  engine::GameObject* icon = imgVipIcon.get();
  if (!icon) return;
  // Tier 0 means no VIP and is also used when there is no GameManager; the icon is then hidden and
  // its sprite left alone.
  const std::int32_t tier = GameManager::Exists() ? GameManager::instance->GetVipState() : 0;
  icon->SetActive(tier != 0);
  if (auto* image = icon->GetComponent<engine::UiImage>(); image && tier != 0 && DataHelper::Exists())
    image->sprite = DataHelper::instance->GetVipIcon(static_cast<VipType>(tier));
}

void PopupProfile::OpenPopupRegist() {
  if (PopupRegist* regist = popupRegist.get()) regist->gameObject().SetActive(true);
}
void PopupProfile::ClosePopupRegist() {
  // Deactivating the panel also runs its OnDisable, which shows the profile panel again.
  if (PopupRegist* regist = popupRegist.get()) regist->gameObject().SetActive(false);
}

void PopupProfile::SelectSkinCollection() {
  PlayClickFeedback();
  if (PopupEditProfile* edit = editProfile.get()) {
    edit->gameObject().SetActive(true);
    edit->ClickSkinTab(PopupEditProfile::kTabAvatar);
  }
}

void PopupProfile::ItemCollectAction() {
  PlayClickFeedback();
  if (auto* items = XEOPlugins::HomePopupController::CreateNewInstance2<XEOPlugins::PopupSystemGameItems>(context()))
    items->Show();
}

// Handles both taps. The first finds numbClick at 0, shows the warning and locks the button; after
// the delay the count becomes 1 and the button unlocks. A tap from then on wipes the preferences
// and resets the server data, and the button stays locked until the popup is enabled again.
void PopupProfile::ResetAction() {
  engine::Button& reset = *btnReset;
  reset.interactable = false;
  if (numbClick != 0) {
    // The token stays in the profile manager's memory for its own "sg".
    if (auto* prefs = context().GetSubsystem<engine::PreferenceStore>()) {
      // The deletion is saved at once, before the server copy is reset, so the stored preferences
      // are already empty by then.
      prefs->DeleteAll();
      prefs->Save();
    }
    ProfileManager::Ins(context()).ResetDataServer();
    return;
  }
  TextAlert::Ins(context()).PushAlert(kResetWarning);
  engine::Ref<PopupProfile> self = this;
  context().tweens().DelayedCall(kResetConfirmDelay, [self] {
    if (PopupProfile* popup = self.get()) {
      // The count goes up only when the delay ends, not at the tap, so numbClick is nonzero only
      // once the button can be pressed again.
      ++popup->numbClick;
      popup->btnReset->interactable = true;
    }
  });
}

}  // namespace game
