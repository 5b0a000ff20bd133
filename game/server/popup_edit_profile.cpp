#include "game/server/popup_edit_profile.h"

#include "engine/core/context.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_text.h"
#include "engine/util/log.h"
#include "game/core/data_manager.h"
#include "game/core/save_data.h"
#include "game/server/popup_profile.h"
#include "game/server/profile_name_rules.h"
#include "game/ui/views/text_alert.h"

namespace game {
namespace {

constexpr float kSavedDelay = 0.2f;

}  // namespace

void PopupEditProfile::OnEnable() {
  FilterNameInput(*inputField, *this);
  ShowPrice();
}

void PopupEditProfile::Start() {
  if (const SaveData* data = DataManager::LiveData()) txtUsername->text = data->userName;
}

void PopupEditProfile::ShowPrice() {
  const SaveData* data = DataManager::LiveData();
  const bool free = data && data->countEditProfile == 0;
  objMess->SetActive(free);
  editFree->SetActive(free);
  editPrice->SetActive(!free);
}

void PopupEditProfile::ClickSaveEditName() {
  SaveData* data = DataManager::LiveData();
  const std::string name = inputField->text();
  if (!data || name.size() < kMinUserNameLength) {
    TextAlert::Ins(context()).PushAlert(kNewNameTooShort);
    return;
  }
  const bool paid = data->countEditProfile != 0;
  if (paid && data->gold < kRenamePrice) {
    TextAlert::Ins(context()).PushAlert(kNotEnoughGold);
    return;
  }
  data->userName = name;
  txtUsername->text = name;
  ++data->countEditProfile;
  // The price leaves the record directly: a rename is no spend the game reports.
  if (paid) {
    engine::log::Info("gold edit name");
    data->gold -= kRenamePrice;
  }
  if (PopupProfile* popup = profile.get()) popup->UpdateProfile(true);
  ShowPrice();
  popupEditUsername->SetActive(false);
}

void PopupEditProfile::SaveEditUserName() {
  if (inputField->text().size() < kMinUserNameLength) {
    TextAlert::Ins(context()).PushAlert(kNewNameTooShort);
    return;
  }
  txtUsername->text = inputField->text();
  popupEditUsername->SetActive(false);
}

void PopupEditProfile::Save() {
  if (SaveData* data = DataManager::LiveData()) data->userName = txtUsername->text;
  if (PopupProfile* popup = profile.get()) popup->UpdateProfile(true);
  engine::Ref<PopupEditProfile> self = this;
  context().tweens().DelayedCall(kSavedDelay, [self] {
    if (PopupEditProfile* edit = self.get()) edit->ClosePopupEditProfile();
  });
}

void PopupEditProfile::ClosePopupEditProfile() { gameObject().SetActive(false); }

}  // namespace game
